#include "Lightmap.h"

#include "SceneLight.h"
#include "TexelRaster.h"

#include <algorithm>

void forEachWorldTexel(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                       const std::function<void(int, int, glm::vec3, glm::vec3, int)>& visit)
{
    forEachTexel(mesh, size, size, [&](int x, int y, const SurfacePoint& point) {
        const glm::vec3 position = placement.position + placement.scale * point.position;
        // Normals transform with the inverse scale, so a flattened model keeps its surfaces' facing.
        const glm::vec3 normal = glm::normalize(point.normal / placement.scale);
        visit(x, y, position, normal, point.part);
    });
}

Image firstFormLightmap(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                        const std::vector<int>& translucentParts)
{
    Image lightmap(size, size);
    forEachWorldTexel(mesh, placement, size, [&](int x, int y, glm::vec3 position, glm::vec3 normal, int part) {
        const bool translucent =
            std::find(translucentParts.begin(), translucentParts.end(), part) != translucentParts.end();
        const glm::vec3 light = directLight(position, normal, translucent) / lightmapRange;
        lightmap.set(x, y, glm::vec4(light, 1.0f));
    });
    lightmap.fillGaps(8);
    return lightmap;
}
