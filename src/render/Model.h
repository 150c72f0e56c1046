#pragma once

#include "render/Mesh.h"
#include "render/MeshTexture.h"
#include "render/PlacedDrawable.h"
#include "render/Texture.h"
#include "render/TextureReference.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class ModelFile;
class ModelTextures;

// Everything loaded from a model file: its meshes in depth-first node order (imported by
// ModelFile), a texture for each material image (ModelTextures), an optional baked lightmap on
// texture unit 1 and the material coefficients the model shaders read.
class Model final : public PlacedDrawable {
public:
    // From a file of its own, with textures of its own that go with it.
    explicit Model(const std::string& path);
    // From a file imported before, for the placements that share it: its images' textures come
    // from `textures`, which keeps them for every model made through it.
    Model(ModelFile& file, ModelTextures& textures);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void draw(const Shader& shader) override;

    std::vector<MeshTexture> loadedTextures;  // each image once, in load order
    std::vector<Mesh> meshes;                 // depth-first, parents before children
    std::string directory;                    // where the material images are looked for
    std::string name = "Model";
    bool hasLightmap = false;
    std::unique_ptr<Texture> lightmap;        // the baked lightmap, if any
    glm::vec3 materialCoefficients{0.5f};

private:
    void build(ModelFile& file, ModelTextures& textures);
    // An image the model has loaded already is not asked for again, and keeps the type of its first use.
    std::vector<MeshTexture> loadMaterialTextures(const std::vector<TextureReference>& references,
                                                  ModelFile& file, ModelTextures& textures);

    std::unique_ptr<ModelTextures> ownTextures;  // made from a file of its own: its textures
};
