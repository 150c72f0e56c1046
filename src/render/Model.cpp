#include "render/Model.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

constexpr float specularAlpha = 0.5f;  // the same specular exponent for every model

glm::vec3 toVec3(const aiVector3D& vector)
{
    return {vector.x, vector.y, vector.z};
}

// Material images sit beside the model file. A bare file name lives in the working directory.
std::string directoryOf(const std::string& path)
{
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

} // namespace

Model::Model(const std::string& path) : PlacedDrawable(glm::mat4(1.0f))
{
    importFile(path);
}

void Model::importFile(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr) {
        std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
        return;
    }
    directory = directoryOf(path);
    collectNode(scene->mRootNode, scene);
}

void Model::collectNode(const aiNode* node, const aiScene* scene)
{
    // Node transformations are ignored: every mesh keeps the coordinates stored in the file.
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
        meshes.push_back(convertMesh(scene->mMeshes[node->mMeshes[i]], scene));
    }
    for (unsigned int i = 0; i < node->mNumChildren; ++i) {
        collectNode(node->mChildren[i], scene);
    }
}

Mesh Model::convertMesh(const aiMesh* mesh, const aiScene* scene)
{
    std::vector<MeshVertex> vertices(mesh->mNumVertices);
    const aiVector3D* texCoords = mesh->mTextureCoords[0];
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        MeshVertex& vertex = vertices[i];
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

    std::vector<unsigned int> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    // The model shaders know bump maps as normal maps and ambient maps as height maps.
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    std::vector<MeshTexture> textures;
    for (const auto& [type, typeName] : {std::pair{aiTextureType_DIFFUSE, "texture_diffuse"},
                                         std::pair{aiTextureType_SPECULAR, "texture_specular"},
                                         std::pair{aiTextureType_HEIGHT, "texture_normal"},
                                         std::pair{aiTextureType_AMBIENT, "texture_height"}}) {
        const std::vector<MeshTexture> ofType = collectMaterialTextures(material, type, typeName);
        textures.insert(textures.end(), ofType.begin(), ofType.end());
    }
    return Mesh(std::move(vertices), std::move(indices), std::move(textures));
}

std::vector<MeshTexture> Model::collectMaterialTextures(const aiMaterial* material, aiTextureType type,
                                                        const std::string& typeName)
{
    std::vector<MeshTexture> textures;
    for (unsigned int i = 0; i < aiGetMaterialTextureCount(material, type); ++i) {
        aiString file;
        aiGetMaterialTexture(material, type, i, &file);
        const std::string path = file.C_Str();
        const auto cached = std::find_if(loadedTextures.begin(), loadedTextures.end(),
                                         [&path](const MeshTexture& loaded) { return loaded.path == path; });
        if (cached != loadedTextures.end()) {
            // A shared image keeps the type of its first use.
            textures.push_back(*cached);
            continue;
        }
        const MeshTexture texture{createTextureFromFile(path, directory), typeName, path};
        textures.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return textures;
}

void Model::draw(const Shader& shader)
{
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
