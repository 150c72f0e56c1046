#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// A moored contact mine: an iron ball of radius 200 around (0, 800, 0) with a dozen horns and a
// short chain down to the origin, where the anchor line would continue.
namespace {

enum Part { Shell, Horn, Chain };

const glm::vec3 ballCentre{0.0f, 800.0f, 0.0f};
constexpr float ballRadius = 200.0f;
constexpr float hornLength = 78.0f;

std::vector<glm::vec3> hornDirections()
{
    std::vector<glm::vec3> directions{{0.0f, 1.0f, 0.0f}};
    const auto ring = [&](float latitude, int count, float offset) {
        for (int k = 0; k < count; ++k) {
            const float azimuth = glm::two_pi<float>() * (static_cast<float>(k) + offset) / static_cast<float>(count);
            const float lat = glm::radians(latitude);
            directions.emplace_back(std::cos(lat) * std::cos(azimuth), std::sin(lat), std::cos(lat) * std::sin(azimuth));
        }
    };
    ring(40.0f, 4, 0.0f);
    ring(0.0f, 4, 0.5f);
    ring(-40.0f, 3, 0.0f);
    return directions;
}

void addHorn(MeshBuilder& mesh, glm::vec3 direction)
{
    // A truncated cone with a rounded cap; its base sinks into the shell.
    MeshBuilder horn;
    primitives::addLathe(horn,
                         {{0.0f, -20.0f}, {30.0f, -20.0f}, {26.0f, 10.0f}, {12.0f, 52.0f}, {13.0f, 62.0f},
                          {9.0f, hornLength - 6.0f}, {0.0f, hornLength}},
                         8, Horn);
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), ballCentre + direction * ballRadius) * primitives::alignYTo(direction);
    mesh.append(horn, placement);
}

// One oval chain link, upright around `centre`, turned `turn` radians about y.
void addLink(MeshBuilder& mesh, glm::vec3 centre, float turn)
{
    const float straight = 18.0f;     // half length of the straight sides
    const float bend = 16.0f;         // radius of the link's round ends
    const float wire = 6.5f;
    std::vector<glm::vec3> loop;
    const int perEnd = 4;
    for (int end = 0; end < 2; ++end) {
        const float sign = end == 0 ? 1.0f : -1.0f;
        for (int k = 0; k <= perEnd; ++k) {
            const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(perEnd);
            loop.emplace_back(sign * bend * std::cos(angle), sign * (straight + bend * std::sin(angle)), 0.0f);
        }
    }
    loop.push_back(loop.front());
    MeshBuilder link;
    primitives::addTube(link, loop, std::vector<float>(loop.size(), wire), 5, Chain);
    mesh.append(link, glm::translate(glm::mat4(1.0f), centre) *
                          glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

SurfaceLook paintMine(const SurfacePoint& p)
{
    const glm::vec3 iron = rgb(0x2E3436);
    const glm::vec3 rust = rgb(0x7A3B1A);
    const float grain = noise::fbm(p.position * 0.02f, 5, 31u);
    const float streaks = noise::fbm(glm::vec3(p.position.x * 0.03f, p.position.y * 0.006f, p.position.z * 0.03f), 4, 37u);
    glm::vec3 color = glm::mix(iron, rust, noise::smoothstep(0.45f, 0.8f, streaks) * 0.8f);
    color *= 0.8f + 0.4f * grain;
    if (p.part == Shell) {
        // A welded seam round the equator and a row of rivets beside it.
        const float height = p.position.y - ballCentre.y;
        if (std::abs(height) < 5.0f) {
            color *= 0.55f;
        }
        const float azimuth = std::atan2(p.position.z, p.position.x);
        const float rivet = std::abs(height - 16.0f) + 90.0f * std::abs(std::sin(azimuth * 18.0f));
        if (rivet < 8.0f) {
            color = glm::mix(color, rgb(0x8A8E88), 0.6f);
        }
        return {color, 0.0f};
    }
    if (p.part == Horn) {
        // The horn tips are soft lead caps with an orange warning light.
        const float fromCentre = glm::length(p.position - ballCentre);
        const float tip = noise::smoothstep(ballRadius + hornLength - 16.0f, ballRadius + hornLength - 10.0f, fromCentre);
        return {glm::mix(color, rgb(0xFF7A30), tip), tip};
    }
    return {color * 0.8f, 0.0f};
}

} // namespace

ModelAsset makeSeaMine()
{
    ModelAsset asset;
    asset.directory = "seaMine";
    asset.fileName = "seaMine";
    primitives::addEllipsoid(asset.mesh, ballCentre, glm::vec3(ballRadius), 12, 20, Shell);
    for (const glm::vec3 direction : hornDirections()) {
        addHorn(asset.mesh, direction);
    }
    // Mooring lug under the ball, then the chain down to the origin.
    MeshBuilder lug;
    primitives::addLathe(lug, {{0.0f, 560.0f}, {26.0f, 560.0f}, {30.0f, 590.0f}, {40.0f, 612.0f}, {0.0f, 640.0f}}, 10,
                         Shell);
    asset.mesh.append(lug, glm::mat4(1.0f));
    const float pitch = 50.0f;
    int index = 0;
    for (float y = 560.0f - 25.0f; y > 20.0f; y -= pitch, ++index) {
        addLink(asset.mesh, {0.0f, y, 0.0f}, index % 2 == 0 ? 0.0f : glm::half_pi<float>());
    }
    asset.textureSize = {256, 256};
    asset.glows = true;
    asset.paintSurface = paintMine;
    asset.simplifyError = 0.008f;   // nine of them, each a few units across in the tank
    return asset;
}
