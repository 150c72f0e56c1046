/*
 * Turns an imported model file into GL meshes and draws them with one shared set of placement and
 * material uniforms. Both constructors end in build, which resolves each mesh's texture references
 * before uploading its arrays. A texture is sought in this model's own cache, then among the
 * images the file decoded ahead, and is otherwise loaded from disk. Uploading writes the texture
 * name back into the ModelFile, which is why the file is passed by non-const reference.
 */
#include "render/Model.h"

#include "render/ModelFile.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float specularAlpha = 0.5f;  // the same specular exponent for every model

// The texture of an image decoded ahead, uploaded by the first model that asks. A broken image is
// tried, and reported, by every model.
GLuint textureOf(ModelFile::Image& image, const std::string& file)
{
    // After an upload the pixels are gone, so later models must leave here with the stored name.
    if (image.texture != 0) {
        return image.texture;
    }
    const GLuint texture = createTextureFromImage(image.decoded, file);
    if (!image.decoded.empty()) {
        image.texture = texture;
        image.decoded = DecodedImage();  // on the GL side now
    }
    return texture;
}

} // namespace

Model::Model(const std::string& path) : PlacedDrawable(glm::mat4(1.0f))
{
    // decodeImages is not called on this local file, so its image map is empty and the textures
    // come from disk.
    ModelFile file(path);
    file.printFailure();
    build(file);
}

// Reports no failed import; ModelFileCache::get does that before it returns the file. A failed
// file has no meshes, so the model stays empty.
Model::Model(ModelFile& file) : PlacedDrawable(glm::mat4(1.0f))
{
    build(file);
}

void Model::build(ModelFile& file)
{
    // Set before the loop because loadMaterialTextures needs it for images that were not decoded
    // ahead.
    directory = file.directory;
    for (const MeshData& mesh : file.meshes) {
        std::vector<MeshTexture> textures = loadMaterialTextures(mesh.textures, file.images);
        // The arrays are copied, not moved, because other models may be made from the same file.
        meshes.emplace_back(mesh.vertices, mesh.indices, std::move(textures));
    }
}

std::vector<MeshTexture> Model::loadMaterialTextures(const std::vector<TextureReference>& references,
                                                    std::map<std::string, ModelFile::Image>& decoded)
{
    std::vector<MeshTexture> textures;
    for (const TextureReference& reference : references) {
        // The cache lasts across calls, so an image used by two meshes is found here for the
        // second one.
        const auto cached =
            std::find_if(loadedTextures.begin(), loadedTextures.end(),
                         [&reference](const MeshTexture& loaded) { return loaded.path == reference.path; });
        if (cached != loadedTextures.end()) {
            // A shared image keeps the type of its first use.
            textures.push_back(*cached);
            continue;
        }
        const auto image = decoded.find(reference.path);
        const GLuint id = image != decoded.end() ? textureOf(image->second, reference.path)
                                                 : createTextureFromFile(reference.path, directory);
        const MeshTexture texture{id, reference.type, reference.path};
        textures.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return textures;
}

void Model::draw(const Shader& shader)
{
    // Activation comes first: Mesh::draw expects an active shader, and the uniforms set here serve
    // all the meshes drawn below.
    shader.activate();
    shader.setUniformMat4("modelMatrix", modelMatrix);
    shader.setUniformMat3("normalMatrix", normalMatrix());
    shader.setUniformVec3("materialCoefficients", materialCoefficients);
    shader.setUniformFloat("specularAlpha", specularAlpha);
    if (hasLightmap) {
        glActiveTexture(GL_TEXTURE1);
        shader.setUniformInt("lightmap_texture", 1);
        glBindTexture(GL_TEXTURE_2D, lightmap->id);
    }
    for (const Mesh& mesh : meshes) {
        mesh.draw(shader);
    }
    glBindVertexArray(0);
}
