#pragma once

#include "render/Mesh.h"
#include "render/MeshTexture.h"
#include "render/ModelFile.h"
#include "render/PlacedDrawable.h"
#include "render/Texture.h"
#include "render/TextureReference.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Everything loaded from a model file: its meshes in depth-first node order (imported by
// ModelFile), each material image loaded once per model, an optional baked lightmap on texture
// unit 1 and the material coefficients the model shaders read.
class Model final : public PlacedDrawable {
public:
    explicit Model(const std::string& path);
    // From a file imported before, for the placements that share it: the file's images become
    // textures once, shared by every model made from it.
    explicit Model(ModelFile& file);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void draw(const Shader& shader) override;

    std::vector<MeshTexture> loadedTextures;  // the texture cache, in load order
    std::vector<Mesh> meshes;                 // depth-first, parents before children
    std::string directory;                    // where the material images are looked for
    std::string name = "Model";
    bool hasLightmap = false;
    std::unique_ptr<Texture> lightmap;        // the baked lightmap, if any
    glm::vec3 materialCoefficients{0.5f};

private:
    void build(ModelFile& file);
    // Through the texture cache: an image already loaded is not loaded again. Images the file
    // decoded ahead are only uploaded, by the first model made from it.
    std::vector<MeshTexture> loadMaterialTextures(const std::vector<TextureReference>& references,
                                                  std::map<std::string, ModelFile::Image>& decoded);
};
