/*
 * Turns an imported ModelFile into meshes ready to draw. Both constructors end in build, which
 * uploads each mesh with the textures that ModelTextures supplies for its image references. Later,
 * draw sends the uniforms shared by the whole model once and then draws the meshes in order.
 */
#include "render/Model.h"

#include "render/ModelFile.h"
#include "render/ModelTextures.h"

#include <algorithm>

namespace {

constexpr float specularAlpha = 0.5f;  // the same specular exponent for every model

} // namespace

Model::Model(const std::string& path)
    : PlacedDrawable(glm::mat4(1.0f)), ownTextures(std::make_unique<ModelTextures>())
{
    // After a failed import the file has no meshes, so the model is still valid but draws nothing.
    ModelFile file(path);
    file.printFailure();
    build(file, *ownTextures);
}

Model::Model(ModelFile& file, ModelTextures& textures) : PlacedDrawable(glm::mat4(1.0f))
{
    build(file, textures);
}

// Defined here because destroying ownTextures needs the complete ModelTextures, which the header
// only declares.
Model::~Model() = default;

void Model::build(ModelFile& file, ModelTextures& textures)
{
    directory = file.directory;
    for (const MeshData& mesh : file.meshes) {
        meshes.emplace_back(mesh.vertices, mesh.indices, loadMaterialTextures(mesh.textures, file, textures));
    }
}

std::vector<MeshTexture> Model::loadMaterialTextures(const std::vector<TextureReference>& references,
                                                    ModelFile& file, ModelTextures& textures)
{
    std::vector<MeshTexture> meshTextures;
    for (const TextureReference& reference : references) {
        // Matches on path alone: if one mesh names a.png as diffuse and a later one as specular,
        // the later mesh gets the "texture_diffuse" entry.
        const auto loaded =
            std::find_if(loadedTextures.begin(), loadedTextures.end(),
                         [&reference](const MeshTexture& texture) { return texture.path == reference.path; });
        if (loaded != loadedTextures.end()) {
            meshTextures.push_back(*loaded);
            continue;
        }
        const MeshTexture texture{textures.textureOf(file, reference.path), reference.type, reference.path};
        meshTextures.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return meshTextures;
}

void Model::draw(const Shader& shader)
{
    // Mesh::draw relies on this activation.
    shader.activate();
    shader.setUniformMat4("modelMatrix", modelMatrix);
    shader.setUniformMat3("normalMatrix", normalMatrix());
    shader.setUniformVec3("materialCoefficients", materialCoefficients);
    shader.setUniformFloat("specularAlpha", specularAlpha);
    // The flag may be true only while lightmap is set, since the pointer is dereferenced here.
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
