#pragma once

#include "Bvh.h"
#include "ModelAsset.h"

#include <filesystem>
#include <vector>

// The scene as the lightmaps see it: the triangles of every model the layout places and that
// stays where it is put, in world units, each blocking what it blocks (Bvh.h). The small stones
// are left out, since they fall and settle wherever the physics lets them; the water's surface
// lets all light through; the lamp panel shades the sun only, the lamp shining out of it.
// `models` must hold every model the layout places.
std::vector<Occluder> sceneOccluders(const std::vector<ModelAsset>& models);

// Bakes the lightmap of every model the layout lightmaps against the whole scene and writes it
// at the layout's path under `root`. `models` must be laid out already (writeModelAsset). Prints
// how long the bake took; false when a file could not be written.
bool bakeSceneLightmaps(const std::vector<ModelAsset>& models, const std::filesystem::path& root);
