#pragma once

#include "render/MeshData.h"
#include "render/TextureReference.h"

#include <assimp/scene.h>

#include <string>
#include <vector>

// The GL-free half of loading a model: Assimp imports the file (read through ModelFileSystem) and
// its meshes come out as CPU arrays with the images their materials name. A file that cannot be
// imported leaves no meshes and the importer's reason, which `printFailure` prints as the one
// "ERROR::ASSIMP:: " line; importing prints nothing itself, so that it can run on another thread.
class ModelFile {
public:
    explicit ModelFile(const std::string& path);

    void printFailure() const;

    std::vector<MeshData> meshes;  // depth-first, parents before children
    std::string directory;         // where the material images are looked for; empty if the import failed
    std::string failure;           // the importer's reason when the import failed

private:
    void importFile(const std::string& path);
    void collectNode(const aiNode* node, const aiScene* scene);
    static MeshData convertMesh(const aiMesh* mesh, const aiScene* scene);
    static std::vector<TextureReference> collectMaterialTextures(const aiMaterial* material, aiTextureType type,
                                                                 const std::string& typeName);
};
