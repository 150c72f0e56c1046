#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <algorithm>
#include <cmath>

// The big rock formation and the small pebbles.
namespace {

enum Part { Rock };

// One boulder of the formation: a roughened ellipsoid, cut flat at the sand and on its crown.
struct Boulder {
    glm::vec3 centre;
    glm::vec3 radii;
    uint32_t seed;
};

constexpr float sandLevel = -265.0f;   // file units; the floor lies at about -262
constexpr float crownLevel = 48.0f;    // above this the top boulder flattens into a ledge

glm::vec3 boulderPoint(const Boulder& boulder, glm::vec3 direction)
{
    const float rough = 1.0f + 0.2f * (noise::fbm(direction * 1.8f, 4, boulder.seed) - 0.5f) +
                        0.06f * (noise::fbm(direction * 7.0f, 2, boulder.seed + 7u) - 0.5f);
    glm::vec3 p = boulder.centre + direction * boulder.radii * rough;
    if (p.y > crownLevel) {
        p.y = crownLevel + (p.y - crownLevel) * 0.55f;
    }
    p.y = std::max(p.y, sandLevel);
    return p;
}

SurfaceLook paintRock(const SurfacePoint& p)
{
    // Sedimentary bands, pitted and veined, with algae on the surfaces that face up.
    const float band = noise::fbm(glm::vec3(p.position.x * 0.004f, p.position.y * 0.05f, p.position.z * 0.004f), 3, 107u);
    glm::vec3 color = glm::mix(rgb(0x6E665C), rgb(0xA49882), band);
    color *= 0.75f + 0.45f * noise::fbm(p.position * 0.05f, 5, 109u);
    if (noise::cellular(p.position * 0.06f, 113u) < 0.12f) {
        color *= 0.6f;
    }
    const float algae = noise::smoothstep(0.45f, 0.8f, p.normal.y) * noise::smoothstep(0.45f, 0.6f, noise::fbm(p.position * 0.03f, 3, 127u));
    color = glm::mix(color, rgb(0x4E7A34), algae * 0.75f);
    return {color, 0.0f};
}

} // namespace

ModelAsset makeBigstone()
{
    ModelAsset asset;
    asset.directory = "bigstone";
    asset.fileName = "bigstone";
    const Boulder boulders[] = {
        {{8.0f, -185.0f, 4.0f}, {85.0f, 84.0f, 78.0f}, 131u},
        {{-6.0f, -95.0f, -6.0f}, {62.0f, 64.0f, 58.0f}, 137u},
        {{-15.0f, 5.0f, -8.0f}, {48.0f, 62.0f, 44.0f}, 139u},
    };
    for (const Boulder& boulder : boulders) {
        primitives::addRoundSurface(asset.mesh, 18, 30, Rock, 1.0f,
                                    [&](glm::vec3 direction) { return boulderPoint(boulder, direction); });
    }
    asset.textureSize = {1024, 1024};
    asset.paintSurface = paintRock;
    return asset;
}

ModelAsset makeSmallstone(const char* directory, float across, uint32_t seed)
{
    ModelAsset asset;
    asset.directory = directory;
    asset.fileName = "smallstone";
    // A flattened pebble, rough only in its colours so that its hull stays close to its surface.
    const glm::vec3 radii = 0.5f * across * glm::vec3(1.0f, 0.62f, 0.82f);
    primitives::addEllipsoid(asset.mesh, glm::vec3(0.0f), radii, 10, 16, Rock, [seed](glm::vec3 direction) {
        return 1.0f + 0.07f * (noise::fbm(direction * 1.4f, 2, seed) - 0.5f);
    });
    asset.textureSize = {256, 256};
    const glm::vec3 tint = glm::mix(rgb(0x8A8478), rgb(0x6A7480), noise::hash(glm::ivec3(7), seed));
    asset.paintSurface = [tint, across, seed](const SurfacePoint& p) {
        const glm::vec3 q = p.position / across;
        glm::vec3 color = tint * (0.75f + 0.4f * noise::fbm(q * 4.0f, 4, seed + 1u));
        // Granite speckles and a pale quartz vein.
        if (noise::cellular(q * 18.0f, seed + 2u) < 0.18f) {
            color = glm::mix(color, rgb(0xE8E4DC), 0.6f);
        }
        if (std::abs(q.x * 0.8f + q.y * 1.5f - 0.1f + 0.1f * noise::fbm(q * 3.0f, 2, seed + 3u)) < 0.035f) {
            color = glm::mix(color, rgb(0xF0EEE8), 0.8f);
        }
        return SurfaceLook{color, 0.0f};
    };
    return asset;
}
