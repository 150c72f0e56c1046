#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <algorithm>
#include <cmath>

// The big rock formation and the small pebbles.
namespace {

enum Part { Rock };

constexpr float sandLevel = -265.0f;   // file units; the floor lies at about -262
constexpr float crownLevel = 60.0f;    // above this the pinnacle flattens into a ledge
constexpr float dishDepth = 22.0f;     // the ledge sinks this much towards its middle, so stones stay
const glm::vec2 crownOffset{-18.0f, -4.0f};   // the ledge leans over this point, where stones fall

// The pinnacle: a tall, craggy column, wide at the sand and leaning towards its ledge.
glm::vec3 pinnaclePoint(glm::vec3 direction)
{
    const float t = 0.5f + 0.5f * direction.y;   // 0 at the bottom pole, 1 at the top
    const float y = glm::mix(sandLevel - 30.0f, 84.0f, t);
    const float height = (y - sandLevel) / (84.0f - sandLevel);
    const float radius = glm::mix(84.0f, 46.0f, std::pow(std::clamp(height, 0.0f, 1.0f), 0.8f));
    const glm::vec2 around = glm::normalize(glm::vec2(direction.x, direction.z) + glm::vec2(1e-6f, 0.0f));
    // Crags: noise over the direction and the height, with horizontal ledges of the strata.
    const float crag = noise::fbm(glm::vec3(around * 1.3f, y * 0.009f), 5, 131u) - 0.5f;
    const float chips = noise::fbm(glm::vec3(around * 5.0f, y * 0.04f), 2, 133u) - 0.5f;
    const float strata = 0.06f * std::sin(y * 0.11f + 3.0f * crag);
    const float reach = radius * (1.0f + 1.1f * crag + 0.25f * chips + strata) *
                        std::sqrt(std::max(0.0f, 1.0f - direction.y * direction.y));
    glm::vec3 p(around.x * reach, y, around.y * reach);
    p += glm::vec3(crownOffset.x, 0.0f, crownOffset.y) * std::clamp(height, 0.0f, 1.0f);
    if (p.y > crownLevel) {
        // A shallow dish rather than a dome: the stones dropped on the ledge settle in it.
        const float fromMiddle = std::clamp(std::sqrt(1.0f - direction.y * direction.y) * 2.0f, 0.0f, 1.0f);
        p.y = crownLevel + (p.y - crownLevel) * 0.35f - dishDepth * (1.0f - fromMiddle * fromMiddle);
    }
    p.y = std::max(p.y, sandLevel);
    return p;
}

// A boulder fallen at the foot of the pinnacle.
glm::vec3 boulderPoint(glm::vec3 centre, glm::vec3 radii, uint32_t seed, glm::vec3 direction)
{
    const float rough = 1.0f + 0.35f * (noise::fbm(direction * 1.7f, 4, seed) - 0.5f);
    glm::vec3 p = centre + direction * radii * rough;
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
    primitives::addRoundSurface(asset.mesh, 26, 32, Rock, 1.0f, pinnaclePoint);
    const struct {
        glm::vec3 centre;
        glm::vec3 radii;
        uint32_t seed;
    } boulders[] = {
        {{52.0f, -238.0f, 38.0f}, {40.0f, 38.0f, 36.0f}, 137u},
        {{-58.0f, -242.0f, -30.0f}, {30.0f, 30.0f, 34.0f}, 139u},
    };
    for (const auto& boulder : boulders) {
        primitives::addRoundSurface(asset.mesh, 10, 16, Rock, 1.0f, [&](glm::vec3 direction) {
            return boulderPoint(boulder.centre, boulder.radii, boulder.seed, direction);
        });
    }
    asset.textureSize = {512, 512};
    asset.paintSurface = paintRock;
    return asset;
}

ModelAsset makeSmallstone(const char* directory, float across, uint32_t seed)
{
    ModelAsset asset;
    asset.directory = directory;
    asset.fileName = "smallstone";
    // A flattened, blocky pebble: broad faces with rounded edges. It lands on a face and stays, where
    // a rounder stone would roll on for a long time (its inertia is fixed and large for its size).
    const glm::vec3 radii = 0.5f * across * glm::vec3(1.0f, 0.55f, 0.82f);
    primitives::addRoundSurface(asset.mesh, 6, 8, Rock, 1.0f, [radii](glm::vec3 direction) {
        const glm::vec3 blocky = glm::sign(direction) * glm::pow(glm::abs(direction), glm::vec3(0.3f));
        return blocky * radii;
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
