#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

// A weathered driftwood trunk standing on the sand (file y -100) and sawn off flat at about
// y -5, its top about 24 file units across around the origin.
namespace {

enum Part { Bark };

// Trunk radius and height from the root flare to the sawn top.
const std::vector<glm::vec2> trunkProfile = {
    {0.0f, -104.0f}, {27.0f, -104.0f}, {23.0f, -99.0f}, {17.5f, -93.0f}, {14.5f, -85.0f}, {13.0f, -74.0f},
    {12.4f, -55.0f}, {12.0f, -32.0f},  {12.2f, -14.0f}, {12.6f, -7.5f},  {11.8f, -5.3f},  {9.0f, -5.0f},
    {4.0f, -4.95f},  {0.0f, -5.0f},
};

// The trunk leans a little; its top stays centred on the origin.
glm::vec3 lean(float y)
{
    const float s = std::sin(glm::pi<float>() * (-5.0f - y) / 99.0f);
    return {4.0f * s, 0.0f, -2.0f * s};
}

void addTrunk(MeshBuilder& mesh)
{
    const std::vector<glm::vec2> profile = smoothCurve(trunkProfile, 2);
    const int segments = 28;
    primitives::addGrid(mesh, {static_cast<int>(profile.size()) - 1, segments, true, Bark, 1.0f}, [&](int i, int j) {
        const glm::vec2 row = profile[static_cast<size_t>(i)];
        const float angle = glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        // Buttress roots spread at the foot; bark ridges run up the trunk.
        const float roots = std::pow(std::max(0.0f, std::cos(5.0f * angle + 0.7f)), 3.0f) *
                            noise::smoothstep(-78.0f, -102.0f, row.y);
        const float ridges = 0.05f * std::sin(9.0f * angle) +
                             0.08f * (noise::fbm(glm::vec3(std::cos(angle) * 2.0f, row.y * 0.03f, std::sin(angle) * 2.0f),
                                                 3, 83u) -
                                      0.5f);
        const float radius = row.x * (1.0f + 0.5f * roots + ridges);
        return glm::vec3(radius * std::cos(angle), row.y, -radius * std::sin(angle)) + lean(row.y);
    });
}

// A broken-off branch: starts inside the trunk and ends in a splintered point.
void addStub(MeshBuilder& mesh, float y, float angle, float length, float radius)
{
    const glm::vec3 out(std::cos(angle), 0.45f, std::sin(angle));
    const glm::vec3 base = lean(y) + glm::vec3(0.0f, y, 0.0f);
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    const int steps = 5;
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        path.push_back(base + glm::normalize(out) * (length * t) + glm::vec3(0.0f, 6.0f * t * t, 0.0f));
        radii.push_back(k == steps ? 0.0f : radius * (1.0f - 0.45f * t));
    }
    primitives::addTube(mesh, path, radii, 8, Bark);
}

SurfaceLook paintWood(const SurfacePoint& p)
{
    const glm::vec3 silver = rgb(0xE0D4BC);
    const glm::vec3 brown = rgb(0x9A7448);
    if (p.normal.y > 0.85f && p.position.y > -6.0f) {
        // The sawn top: growth rings and radial cracks.
        const float radius = glm::length(glm::vec2(p.position.x, p.position.z));
        const float rings = 0.5f + 0.5f * std::sin(radius * 1.6f + 3.0f * noise::fbm(p.position * 0.15f, 3, 89u));
        glm::vec3 color = glm::mix(rgb(0xD8B888), rgb(0xA07C50), rings * 0.7f);
        const float crack = std::abs(std::sin(std::atan2(p.position.z, p.position.x) * 3.0f + radius * 0.05f));
        if (crack < 0.03f && radius > 3.0f) {
            color *= 0.5f;
        }
        return {color, 0.0f};
    }
    // Grain along the trunk: stretched noise, with dark fissures between the ridges.
    const glm::vec3 stretched(p.position.x * 0.35f, p.position.y * 0.025f, p.position.z * 0.35f);
    const float grain = noise::fbm(stretched, 5, 97u);
    const float fissure = noise::fbm(stretched * glm::vec3(2.5f, 1.0f, 2.5f), 3, 101u);
    glm::vec3 color = glm::mix(brown, silver, noise::smoothstep(0.35f, 0.65f, grain));
    if (fissure < 0.33f) {
        color *= 0.55f;
    }
    // Algae creeping up from the sand.
    color = glm::mix(color, rgb(0x4A6A30), noise::smoothstep(-80.0f, -100.0f, p.position.y) * 0.6f);
    return {color, 0.0f};
}

} // namespace

ModelAsset makeWoodthing()
{
    ModelAsset asset;
    asset.directory = "woodthing";
    asset.fileName = "woodthing";
    addTrunk(asset.mesh);
    addStub(asset.mesh, -58.0f, 0.5f, 26.0f, 5.5f);
    addStub(asset.mesh, -33.0f, 3.4f, 20.0f, 4.5f);
    asset.textureSize = {512, 512};
    asset.paintSurface = paintWood;
    return asset;
}
