#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

// A five-armed sea star lying in the xz plane around the origin: arms about 60 file units from the
// centre to the tip, about 15 thick at the centre.
namespace {

enum Part { Top, Underside };

constexpr int arms = 5;
constexpr float tipRadius = 60.0f;
constexpr float valleyRadius = 17.0f;

float outline(float angle)
{
    const float lobe = 0.5f + 0.5f * std::cos(static_cast<float>(arms) * angle);
    return valleyRadius + (tipRadius - valleyRadius) * std::pow(lobe, 1.8f);
}

// One face of the star: rows run from the centre (a pole) out to the rim, where both faces meet.
void addFace(MeshBuilder& mesh, Part part, float height)
{
    const int rings = 6;
    const int segments = 50;
    const float turn = part == Top ? 1.0f : -1.0f;   // the underside runs the other way round to face down
    primitives::addGrid(mesh, {rings, segments, true, part, 1.0f}, [&](int i, int j) {
        const float angle = turn * glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        const float rho = std::sin(glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings));
        const float radius = rho * outline(angle);
        const float taper = 1.0f - 0.6f * radius / tipRadius;
        const float y = height * taper * std::pow(std::max(0.0f, 1.0f - rho * rho), 0.55f);
        return glm::vec3(radius * std::cos(angle), y, radius * std::sin(angle));
    });
}

SurfaceLook paintStar(const SurfacePoint& p)
{
    const float radius = glm::length(glm::vec2(p.position.x, p.position.z));
    if (p.part == Underside) {
        // Pale underside with the tube-foot groove along each arm.
        const float angle = std::atan2(p.position.z, p.position.x);
        const float groove = std::abs(std::sin(static_cast<float>(arms) * angle * 0.5f)) * radius;
        glm::vec3 color = rgb(0xF2C8A0);
        if (groove < 3.0f && radius > 8.0f) {
            color = rgb(0xC07850);
        }
        return {color, 0.0f};
    }
    const glm::vec3 deep = rgb(0xE0401A);
    const glm::vec3 bright = rgb(0xFF8A2A);
    const float bumps = noise::cellular(p.position * 0.28f, 23u);
    glm::vec3 color = glm::mix(deep, bright, noise::smoothstep(10.0f, 55.0f, radius));
    // Knobbly tubercles in cream, a ring of them round the central disc.
    if (bumps < 0.28f) {
        color = glm::mix(color, rgb(0xFFE6B0), 0.85f);
    }
    if (radius < 7.0f) {
        color = glm::mix(color, rgb(0xB02A10), 0.6f);
    }
    return {color * (0.9f + 0.15f * noise::fbm(p.position * 0.2f, 3, 29u)), 0.0f};
}

} // namespace

ModelAsset makeStarfish()
{
    ModelAsset asset;
    asset.directory = "starfish";
    asset.fileName = "starfish";
    addFace(asset.mesh, Top, 8.0f);
    addFace(asset.mesh, Underside, -7.0f);
    asset.textureSize = {256, 256};
    asset.paintSurface = paintStar;
    asset.simplifyError = 0.005f;   // five of them, a hand across
    return asset;
}
