#pragma once

#include "MeshBuilder.h"
#include "TexelRaster.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// How a surface looks before any light falls on it.
struct SurfaceLook {
    glm::vec3 albedo{0.5f};
    float glow = 0.0f;   // 0 to 1: how much it shines by itself; written as 1 - alpha
};

// One model file with its texture: the mesh and how to paint it. A charted mesh is painted point
// by point through its atlas; a mesh with a hand-laid texture layout is painted texel by texel.
struct ModelAsset {
    std::string directory;                                     // under assets/models
    std::string fileName;                                      // without extension
    MeshBuilder mesh;
    std::function<SurfaceLook(const SurfacePoint&)> paintSurface;
    std::function<SurfaceLook(glm::vec2 uv)> paintLayout;      // uv from the image's top-left corner
    glm::ivec2 textureSize{512, 512};                          // texels; square for charted meshes
    bool glows = false;                                        // PNG with the glow in alpha, else JPEG
    std::vector<int> translucentParts;                         // parts lit from behind, casting no shadow
    bool housesLamp = false;                                   // the lamp shines out of it: no shadow of the lamp
    float simplifyError = 0.002f;                              // how far thinning may move the surface, share of its size
};

// The path under which the game loads the model, e.g. "assets/models/fish/fish.obj".
std::string modelPath(const ModelAsset& asset);

// Thins the mesh, packs the charts (with gutters for the lightmap too, when the scene layout
// lightmaps this model), paints the texture and writes OBJ, MTL and texture under `root`. The
// lightmaps are baked once every model is laid out (SceneBake.h).
bool writeModelAsset(ModelAsset& asset, const std::filesystem::path& root);
