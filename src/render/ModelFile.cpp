/*
 * Imports a model file through Assimp and copies what the game needs into its own MeshData, so
 * nothing refers to Assimp's scene afterwards. The import walks the node tree, converting each
 * mesh it meets along with the image names of its material. Decoding those images is a separate
 * step that works from the collected meshes, so it has to follow the import.
 */
#include "render/ModelFile.h"

#include "render/ModelFileSystem.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>

#include <iostream>
#include <memory>
#include <utility>

namespace {

glm::vec3 toVec3(const aiVector3D& vector)
{
    return {vector.x, vector.y, vector.z};
}

// Material images sit beside the model file. A bare file name lives in the working directory.
std::string directoryOf(const std::string& path)
{
    // "models/car/car.obj" gives "models/car" and "car.obj" gives "."; callers add the next slash
    // themselves.
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

} // namespace

ModelFile::ModelFile(const std::string& path)
{
    importFile(path);
}

void ModelFile::importFile(const std::string& path)
{
    // The importer owns the scene and frees it when this function returns, so meshes and the error
    // text must be copied out before then.
    Assimp::Importer importer;
    importer.SetIOHandler(std::make_unique<ModelFileSystem>().release());  // the importer owns it
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    // Assimp can return a scene that is only partly filled, so a non-null pointer is not enough.
    // On failure no mesh is collected.
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr) {
        failure = importer.GetErrorString();
        return;
    }
    imported = true;
    directory = directoryOf(path);
    collectNode(scene->mRootNode, scene);
}

void ModelFile::printFailure() const
{
    if (!imported) {
        std::cout << "ERROR::ASSIMP:: " << failure << std::endl;
    }
}

void ModelFile::decodeImages()
{
    for (const MeshData& mesh : meshes) {
        for (const TextureReference& texture : mesh.textures) {
            // Keyed by the path as the material writes it. An image that fails to decode is stored
            // too, as an empty one, so it is not tried again for the next mesh.
            if (!images.contains(texture.path)) {
                images.emplace(texture.path, DecodedImage(directory + "/" + texture.path));
            }
        }
    }
}

void ModelFile::collectNode(const aiNode* node, const aiScene* scene)
{
    // Node transformations are ignored: every mesh keeps the coordinates stored in the file.
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
        // A node holds indices into the scene's mesh array, so a mesh named by two nodes is
        // converted and stored twice.
        meshes.push_back(convertMesh(scene->mMeshes[node->mMeshes[i]], scene));
    }
    for (unsigned int i = 0; i < node->mNumChildren; ++i) {
        collectNode(node->mChildren[i], scene);
    }
}

MeshData ModelFile::convertMesh(const aiMesh* mesh, const aiScene* scene)
{
    MeshData data;
    data.vertices.resize(mesh->mNumVertices);
    // Only the first UV set is used. The pointer is null for a mesh without one, whose UVs and
    // tangents then stay zero.
    const aiVector3D* texCoords = mesh->mTextureCoords[0];
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        MeshVertex& vertex = data.vertices[i];
        vertex.position = toVec3(mesh->mVertices[i]);
        if (mesh->HasNormals()) {
            vertex.normal = toVec3(mesh->mNormals[i]);
        }
        if (texCoords != nullptr) {
            vertex.texCoords = {texCoords[i].x, texCoords[i].y};
            // Tangent space is skipped for meshes of points or lines; their tangents stay zero.
            if (mesh->mTangents != nullptr && mesh->mBitangents != nullptr) {
                vertex.tangent = toVec3(mesh->mTangents[i]);
                vertex.bitangent = toVec3(mesh->mBitangents[i]);
            }
        }
    }

    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        // Indices need no offset because each mesh keeps its own vertex array: faces 0 1 2 and 2 1
        // 3 become 0 1 2 2 1 3. Triangulation leaves points and lines alone, so such faces add one
        // or two indices.
        data.indices.insert(data.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    // The model shaders know bump maps as normal maps and ambient maps as height maps.
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    // This order decides the texture units, as Mesh binds texture i on unit i: with one diffuse
    // and one normal map but no specular, the normal map lands on unit 1.
    for (const auto& [type, typeName] : {std::pair{aiTextureType_DIFFUSE, "texture_diffuse"},
                                         std::pair{aiTextureType_SPECULAR, "texture_specular"},
                                         std::pair{aiTextureType_HEIGHT, "texture_normal"},
                                         std::pair{aiTextureType_AMBIENT, "texture_height"}}) {
        const std::vector<TextureReference> ofType = collectMaterialTextures(material, type, typeName);
        data.textures.insert(data.textures.end(), ofType.begin(), ofType.end());
    }
    return data;
}

std::vector<TextureReference> ModelFile::collectMaterialTextures(const aiMaterial* material, aiTextureType type,
                                                                 const std::string& typeName)
{
    std::vector<TextureReference> textures;
    for (unsigned int i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
        aiString file;
        aiGetMaterialTexture(material, type, i, &file);
        textures.push_back({typeName, file.C_Str()});
    }
    return textures;
}
