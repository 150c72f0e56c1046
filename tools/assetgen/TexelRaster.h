#pragma once

#include "MeshBuilder.h"

#include <functional>

// What a texel of an atlas shows: the surface point at its centre, in model space.
struct SurfacePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};   // interpolated vertex normal, unit length
    int part = 0;
};

// Walks every texel of a `width` x `height` image that the mesh's atlas coordinates cover and
// hands over the surface point behind it. Texels whose centre lies just outside a triangle (within
// about a texel) are handed over too, clamped onto the triangle's edge, unless a triangle covers
// them properly: chart borders thus get real surface values instead of gaps. Each texel is reported
// at most once per triangle; a later report replaces an earlier one.
void forEachTexel(const MeshBuilder& mesh, int width, int height,
                  const std::function<void(int x, int y, const SurfacePoint& point)>& visit);
