#pragma once

#include "Image.h"
#include "MeshBuilder.h"

#include <functional>
#include <vector>

// Where the scene layout puts a model: world = position + scale * model.
struct WorldPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

// A lightmap texel holds the received light divided by this, so that light up to this strength
// (sun and lamp together near the water) fits into 8 bits; lightmap.frag multiplies it back.
inline constexpr float lightmapRange = 2.0f;

// Every texel of a `size` x `size` lightmap that the mesh covers, with the world position and
// world normal of the surface behind it and the surface part.
void forEachWorldTexel(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                       const std::function<void(int x, int y, glm::vec3 position, glm::vec3 normal, int part)>& visit);

// The first form of a lightmap: each texel gets the direct light of the sun and the lamp on its
// own normal (directLight). It leaves out everything that needs the rest of the scene: shadows
// cast by other objects or by the model onto itself, ambient occlusion in creases and under
// overhangs, and light bounced off the sand. A baker that traces the scene replaces it, texel for
// texel, through forEachWorldTexel.
Image firstFormLightmap(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                        const std::vector<int>& translucentParts);
