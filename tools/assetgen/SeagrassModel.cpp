#include "Models.h"

#include "Noise.h"
#include "Palette.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

// A clump of seagrass: ribbon blades from the sand (y 0) to 400-550 file units, gently curved.
// Blades are seen from both sides, so each carries both windings with opposite normals. All blades
// share one texture laid out along the blade: u across it, v from the tip (top of the image) to
// the root.
namespace {

constexpr int bladeCount = 22;
constexpr int bladeSegments = 10;

void addBlade(MeshBuilder& mesh, Random& random)
{
    const float angle = random.range(0.0f, glm::two_pi<float>());
    const float distance = 45.0f * std::sqrt(random.uniform());
    const glm::vec3 root(distance * std::cos(angle), -5.0f, distance * std::sin(angle));
    const float height = random.range(400.0f, 550.0f);
    // Blades lean outward from the clump's middle, each a little differently.
    const float leanAngle = angle + random.range(-0.7f, 0.7f);
    const glm::vec3 lean(std::cos(leanAngle), 0.0f, std::sin(leanAngle));
    const float bend = random.range(0.06f, 0.2f);
    const float twist = random.range(-0.8f, 0.8f);
    const float width = random.range(20.0f, 28.0f);
    const float sway = random.range(-0.06f, 0.06f);

    std::vector<glm::vec3> centres;
    for (int k = 0; k <= bladeSegments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(bladeSegments);
        const glm::vec3 side = glm::cross(lean, glm::vec3(0.0f, 1.0f, 0.0f));
        centres.push_back(root + glm::vec3(0.0f, height * t, 0.0f) + lean * (height * bend * t * t) +
                          side * (height * sway * std::sin(glm::pi<float>() * 1.5f * t)));
    }
    std::vector<uint32_t> front;
    std::vector<uint32_t> back;
    for (int k = 0; k <= bladeSegments; ++k) {
        const auto index = static_cast<size_t>(k);
        const float t = static_cast<float>(k) / static_cast<float>(bladeSegments);
        const glm::vec3 tangent = glm::normalize(centres[std::min(index + 1, centres.size() - 1)] -
                                                 centres[index == 0 ? 0 : index - 1]);
        const float turn = leanAngle + glm::half_pi<float>() + twist * t;
        glm::vec3 across(std::cos(turn), 0.0f, std::sin(turn));
        across = glm::normalize(across - tangent * glm::dot(across, tangent));
        const glm::vec3 normal = glm::normalize(glm::cross(across, tangent));
        const float halfWidth = 0.5f * glm::mix(width, 2.0f, std::pow(t, 1.6f));
        const float v = 1.0f - t;
        for (const float u : {0.0f, 1.0f}) {
            const glm::vec3 position = centres[index] + across * (halfWidth * (2.0f * u - 1.0f));
            front.push_back(mesh.addVertex({position, normal, {u, v}, -1}));
            back.push_back(mesh.addVertex({position, -normal, {u, v}, -1}));
        }
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(bladeSegments); ++k) {
        const uint32_t l0 = 2 * k;
        const uint32_t r0 = l0 + 1;
        const uint32_t l1 = l0 + 2;
        const uint32_t r1 = l0 + 3;
        mesh.addTriangle(front[l0], front[r0], front[r1]);
        mesh.addTriangle(front[l0], front[r1], front[l1]);
        mesh.addTriangle(back[l0], back[r1], back[r0]);
        mesh.addTriangle(back[l0], back[l1], back[r1]);
    }
}

SurfaceLook paintBlade(glm::vec2 uv)
{
    const float along = 1.0f - uv.y;                  // 0 at the root, 1 at the tip
    const float across = std::abs(uv.x - 0.5f) * 2.0f;  // 0 on the midrib, 1 at the edges
    glm::vec3 color = glm::mix(rgb(0x2E6A24), rgb(0x9CD050), noise::smoothstep(0.0f, 0.8f, along));
    color = glm::mix(color, rgb(0x9A8A40), noise::smoothstep(0.85f, 1.0f, along) * 0.6f);   // old tips
    const float veins = 0.5f + 0.5f * std::cos(uv.x * glm::two_pi<float>() * 5.0f);
    color *= 0.88f + 0.12f * veins;
    if (across < 0.08f) {
        color *= 1.25f;   // the pale midrib
    }
    color *= 0.85f + 0.25f * noise::fbm(glm::vec3(uv.x * 4.0f, uv.y * 40.0f, 0.0f), 3, 197u);
    return {color, 0.0f};
}

} // namespace

ModelAsset makeSeagrass()
{
    ModelAsset asset;
    asset.directory = "seagrass";
    asset.fileName = "seagrass";
    Random random(77u);
    for (int blade = 0; blade < bladeCount; ++blade) {
        addBlade(asset.mesh, random);
    }
    asset.textureSize = {64, 512};
    asset.paintLayout = paintBlade;
    return asset;
}
