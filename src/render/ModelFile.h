#pragma once

#include "render/DecodedImage.h"
#include "render/MeshData.h"
#include "render/TextureReference.h"

#include <assimp/scene.h>

#include <map>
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
    // Decodes every image the materials name into `images`, so that they need no decoding when
    // the models are made.
    void decodeImages();

    bool imported = false;         // the importer read the file; else `failure` says why not
    std::vector<MeshData> meshes;  // depth-first, parents before children
    std::string directory;         // where the material images are looked for: empty for the root
    std::string failure;           // the importer's reason when the import failed
    // Decoded ahead, by the name the materials give: empty before decodeImages, and each gone once
    // its texture is made (ModelTextures).
    std::map<std::string, DecodedImage> images;

private:
    void importFile(const std::string& path);
    void collectNode(const aiNode* node, const aiScene* scene);
    static MeshData convertMesh(const aiMesh* mesh, const aiScene* scene);
    static std::vector<TextureReference> collectMaterialTextures(const aiMaterial* material, aiTextureType type,
                                                                 const std::string& typeName);
};
