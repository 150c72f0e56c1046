#pragma once

#include "MeshBuilder.h"

#include <functional>

// Where the scene layout puts a model: world = position + scale * model.
struct WorldPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

// A lightmap texel holds the received light divided by this, so that the brightest surfaces (the
// water's underside, lit by sun, lamp and ambient light together) fit into 8 bits; lightmap.frag
// multiplies it back.
inline constexpr float lightmapRange = 2.5f;

// The side of a model's square lightmap: texels in proportion to the surface it shows in the
// tank (its area in world units), a power of two between 256 and 2048.
int lightmapSizeFor(const MeshBuilder& mesh, glm::vec3 scale);

// Every texel of a `size` x `size` lightmap that the mesh covers, with the world position and
// world normal of the surface behind it and the surface part.
void forEachWorldTexel(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                       const std::function<void(int x, int y, glm::vec3 position, glm::vec3 normal, int part)>& visit);
