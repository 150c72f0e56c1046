/*
 * Reads models through Assimp and images through stb_image into plain vectors that tests can
 * inspect. Both loaders put the source tree's root in front of the given path and keep nothing
 * between calls. A file that fails to load is recorded as a non-fatal test failure, and the caller
 * gets a result without vertices or pixels, so it must cope with empty lists.
 */
#include "support/GeneratedFiles.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <stb_image.h>

namespace {

const std::string assetRoot = std::string(BRINE_SOURCE_DIR) + "/";

} // namespace

LoadedMesh loadObj(const std::string& path)
{
    LoadedMesh loaded;
    // The importer owns the scene and frees it on return, so everything needed is copied out
    // below.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(assetRoot + path, aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                                                   aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
    if (scene == nullptr) {
        return loaded;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        // Indices count from 0 within each mesh, so they are shifted by the vertices already
        // stored: after a mesh of 24 vertices, index 0 of the next becomes 24.
        const auto base = static_cast<unsigned>(loaded.positions.size());
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const glm::vec3 p(mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z);
            loaded.positions.push_back(p);
            loaded.normals.emplace_back(mesh->mNormals[v].x, mesh->mNormals[v].y, mesh->mNormals[v].z);
            const aiVector3D uv = mesh->HasTextureCoords(0) ? mesh->mTextureCoords[0][v] : aiVector3D(-1.0f);
            loaded.uvs.emplace_back(uv.x, uv.y);
            loaded.low = glm::min(loaded.low, p);
            loaded.high = glm::max(loaded.high, p);
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Triangulation leaves points and lines as they are; such faces are dropped here,
            // though their vertices stay in the lists.
            if (face.mNumIndices == 3) {
                loaded.triangles.emplace_back(base + face.mIndices[0], base + face.mIndices[1], base + face.mIndices[2]);
            }
        }
    }
    return loaded;
}

Picture readPicture(const std::string& path)
{
    Picture picture;
    unsigned char* data = stbi_load((assetRoot + path).c_str(), &picture.width, &picture.height, &picture.channels, 0);
    EXPECT_NE(data, nullptr) << path;
    if (data != nullptr) {
        picture.pixels.assign(data, data + static_cast<size_t>(picture.width) * picture.height * picture.channels);
        stbi_image_free(data);
    }
    return picture;
}
