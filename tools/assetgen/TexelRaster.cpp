/*
 * Rasterises triangles in atlas space and blends their vertex data into one surface point per
 * texel centre. Triangles are taken in mesh order, each scanning its own clipped bounding box. A
 * coverage map shared by all of them decides whether a near miss may still report, so the result
 * does not depend on whether the covering triangle or its neighbour comes first. Points go
 * straight to the callback, which has to let a later call for a texel overwrite an earlier one.
 */
#include "TexelRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float edgeReach = 0.75f;   // texels: how far outside a triangle a texel centre still counts

enum Coverage : uint8_t { None, Edge, Inside };

// Ratios of signed areas, so either winding works, but the area must not be zero. For a = (0,0), b
// = (4,0), c = (0,4) and p = (1,1) the denominator is 16 and the weights are (0.5, 0.25, 0.25).
glm::vec3 barycentric(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    const glm::vec2 v0 = b - a;
    const glm::vec2 v1 = c - a;
    const glm::vec2 v2 = p - a;
    const float denominator = v0.x * v1.y - v1.x * v0.y;
    const float wb = (v2.x * v1.y - v1.x * v2.y) / denominator;
    const float wc = (v0.x * v2.y - v2.x * v0.y) / denominator;
    return {1.0f - wb - wc, wb, wc};
}

glm::vec2 closestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    // The lower bound on the squared length avoids 0/0 when a and b coincide; t is then 0 and the
    // result is a.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return a + t * ab;
}

} // namespace

void forEachTexel(const MeshBuilder& mesh, int width, int height,
                  const std::function<void(int, int, const SurfacePoint&)>& visit)
{
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height, None);
    const auto& vertices = mesh.vertices();
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));

    for (const glm::uvec3& triangle : mesh.triangles()) {
        const BuildVertex& va = vertices[triangle.x];
        const BuildVertex& vb = vertices[triangle.y];
        const BuildVertex& vc = vertices[triangle.z];
        const glm::vec2 a = va.uv * size;
        const glm::vec2 b = vb.uv * size;
        const glm::vec2 c = vc.uv * size;
        // Twice the signed area; mirrored charts make it negative, hence the abs. Skipping here
        // keeps barycentric() from dividing by zero.
        if (std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 1e-9f) {
            continue;   // no area in the atlas
        }
        const int part = mesh.partOf(triangle);
        const glm::vec2 low = glm::min(a, glm::min(b, c)) - edgeReach;
        const glm::vec2 high = glm::max(a, glm::max(b, c)) + edgeReach;
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(high.x)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(high.y)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                glm::vec3 weights = barycentric(centre, a, b, c);
                const bool inside = weights.x >= 0.0f && weights.y >= 0.0f && weights.z >= 0.0f;
                uint8_t& state = coverage[static_cast<size_t>(y) * width + x];
                if (!inside) {
                    // A properly covered texel is never downgraded by a neighbour's border.
                    if (state == Inside) {
                        continue;
                    }
                    glm::vec2 nearest = closestOnSegment(centre, a, b);
                    for (const glm::vec2 candidate : {closestOnSegment(centre, b, c), closestOnSegment(centre, c, a)}) {
                        if (glm::distance(centre, candidate) < glm::distance(centre, nearest)) {
                            nearest = candidate;
                        }
                    }
                    if (glm::distance(centre, nearest) > edgeReach) {
                        continue;
                    }
                    // Rounding can push a weight slightly below zero on an edge, so clip and bring
                    // the sum back to 1.
                    weights = glm::max(barycentric(nearest, a, b, c), glm::vec3(0.0f));
                    weights /= weights.x + weights.y + weights.z;
                }
                state = inside ? Inside : Edge;
                SurfacePoint point;
                point.position = weights.x * va.position + weights.y * vb.position + weights.z * vc.position;
                const glm::vec3 normal = weights.x * va.normal + weights.y * vb.normal + weights.z * vc.normal;
                // Opposing vertex normals can cancel out, and normalising a zero vector would give
                // NaN.
                point.normal = glm::length(normal) > 1e-12f ? glm::normalize(normal) : va.normal;
                point.part = part;
                visit(x, y, point);
            }
        }
    }
}
