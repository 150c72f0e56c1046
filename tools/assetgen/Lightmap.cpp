/*
 * Chooses a lightmap's size from the model's area in the world, and turns the model-space points
 * that forEachTexel reports into world space.
 */
#include "Lightmap.h"

#include "TexelRaster.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float texelsPerSquareUnit = 12.0f;   // lightmap texels per square world unit of surface
constexpr int smallestLightmap = 256;
constexpr int largestLightmap = 2048;

} // namespace

int lightmapSizeFor(const MeshBuilder& mesh, glm::vec3 scale)
{
    double area = 0.0;
    const auto& vertices = mesh.vertices();
    for (const glm::uvec3& t : mesh.triangles()) {
        // Corners are scaled before the area is taken, since an uneven scale changes each triangle
        // by its orientation.
        const glm::vec3 a = scale * vertices[t.x].position;
        const glm::vec3 b = scale * vertices[t.y].position;
        const glm::vec3 c = scale * vertices[t.z].position;
        area += 0.5 * glm::length(glm::cross(b - a, c - a));
    }
    int size = smallestLightmap;
    // An area of 10000 asks for 120000 texels: 256 squared is 65536, too few, and 512 squared is
    // enough.
    while (size < largestLightmap && static_cast<double>(size) * size < area * texelsPerSquareUnit) {
        size *= 2;
    }
    return size;
}

void forEachWorldTexel(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                       const std::function<void(int, int, glm::vec3, glm::vec3, int)>& visit)
{
    forEachTexel(mesh, size, size, [&](int x, int y, const SurfacePoint& point) {
        // No scale component may be zero, as the normal is divided by it.
        const glm::vec3 position = placement.position + placement.scale * point.position;
        // Normals transform with the inverse scale, so a flattened model keeps its surfaces' facing.
        const glm::vec3 normal = glm::normalize(point.normal / placement.scale);
        visit(x, y, position, normal, point.part);
    });
}
