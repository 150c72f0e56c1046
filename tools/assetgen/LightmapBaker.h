#pragma once

#include "Bvh.h"
#include "Image.h"
#include "Lightmap.h"

#include <vector>

// The light arriving at a surface point, by source, after the scene has had its say.
struct ReceivedLight {
    glm::vec3 sun{0.0f};
    glm::vec3 lamp{0.0f};
    glm::vec3 ambient{0.0f};

    glm::vec3 total() const { return sun + lamp + ambient; }
};

// Bakes lightmaps against a scene. A surface point gets the sun's and the lamp's light in the
// share of shadow rays towards the light that nothing stops: the sun's spread a little by the
// water, the lamp's from across its panel, so shadows soften with the distance to what casts
// them. It gets the water's ambient light in the share of a fixed set of directions around its
// normal that stay open for a few units (ambient occlusion). Light bounced off other surfaces is
// left out.
class LightmapBaker {
public:
    explicit LightmapBaker(const Bvh& scene);

    // At a world position with its unit normal; a translucent surface takes light from behind too.
    ReceivedLight lightAt(glm::vec3 position, glm::vec3 normal, bool translucent) const;

    // The lightmap of a placed mesh, `size` texels square: each covered texel holds its total light
    // divided by lightmapRange. Texels whose surface is hidden in the scene (in the sand, inside a
    // wall, in a crack where two parts cross) are never seen: they and the texels no surface covers
    // are dilated from the rest, so that their black does not bleed into what is seen. The texels are shared out among
    // `threads` threads; a texel's value depends on its surface point alone, so every count gives
    // the same image.
    Image bake(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
               const std::vector<int>& translucentParts, unsigned threads) const;

private:
    float sunShare(glm::vec3 position, glm::vec3 normal) const;
    float lampShare(glm::vec3 position, glm::vec3 normal) const;
    float openness(glm::vec3 position, glm::vec3 normal) const;   // cosine-weighted, 0 to 1
    // Whether the point lies inside something (rays around it meet the back of a surface) or in a
    // crack too narrow to look into.
    bool hidden(glm::vec3 position, glm::vec3 normal) const;

    const Bvh& scene;
    std::vector<glm::vec3> sunRays;      // unit directions towards the sun
    std::vector<glm::vec3> lampPoints;   // unit disc, spread over the lamp's panel
    std::vector<glm::vec3> hemisphere;   // around +z, cosine-distributed
};
