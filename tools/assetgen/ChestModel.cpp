#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// A pirate's treasure chest on the sand (file y -100): a plank box under a barrel lid, iron bands,
// a brass lock on the front (-z); about 100 wide (x), 72 high and 60 deep.
namespace {

enum Part { Wood, Iron, Brass };

constexpr float floorY = -100.0f;
constexpr float lidY = -55.0f;        // where the lid sits on the box
constexpr float halfDepth = 28.0f;
constexpr float lidRise = 25.0f;

// The chest's side view (depth, height), counter-clockwise, grown by `margin` for the bands.
std::vector<glm::vec2> sideOutline(float margin)
{
    std::vector<glm::vec2> outline{{-halfDepth - margin, floorY - margin * 0.5f},
                                   {halfDepth + margin, floorY - margin * 0.5f}};
    const int steps = 14;
    for (int k = 0; k <= steps; ++k) {
        const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(steps);
        outline.emplace_back((halfDepth + margin) * std::cos(angle), lidY + (lidRise + margin) * std::sin(angle));
    }
    return outline;
}

// Extrudes a side view across the chest's width (x) at `x`.
void addSpan(MeshBuilder& mesh, float margin, float width, float x, Part part)
{
    MeshBuilder span;
    primitives::addExtrusion(span, sideOutline(margin), width, part);
    // The side view's first axis becomes -z (front), its extrusion axis x.
    mesh.append(span, glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}), glm::half_pi<float>(),
                                  glm::vec3(0.0f, 1.0f, 0.0f)));
}

SurfaceLook paintChest(const SurfacePoint& p)
{
    if (p.part == Iron) {
        glm::vec3 color = rgb(0x34302C) * (0.8f + 0.4f * noise::fbm(p.position * 0.3f, 3, 167u));
        color = glm::mix(color, rgb(0x7A4020), noise::smoothstep(0.55f, 0.75f, noise::fbm(p.position * 0.1f, 3, 173u)));
        // Rivets along the band.
        const float angle = std::atan2(p.position.y - lidY, -p.position.z);
        if (std::abs(std::sin(angle * 9.0f)) < 0.12f && std::abs(p.position.z) < halfDepth + 1.0f) {
            color = rgb(0x8A8278);
        }
        return {color, 0.0f};
    }
    if (p.part == Brass) {
        const glm::vec3 brass = rgb(0xD8A840) * (0.85f + 0.3f * noise::fbm(p.position * 0.4f, 3, 179u));
        const glm::vec2 hole(p.position.x, p.position.y + 59.0f);
        const bool keyhole = glm::length(hole) < 1.6f || (std::abs(hole.x) < 0.7f && hole.y < 0.0f && hole.y > -4.0f);
        return {keyhole ? rgb(0x100C08) : brass, 0.1f};
    }
    // Planks: along x on the sides and the lid, split every 11 units of height or lid arc.
    const bool onLid = p.position.y > lidY + 0.5f && std::abs(p.normal.x) < 0.9f;
    const float across = onLid ? std::atan2(p.position.y - lidY, p.position.z) * 12.0f : p.position.y;
    const float plank = std::floor((across + 200.0f) / 11.0f);
    const float grain = noise::fbm(glm::vec3(p.position.x * 0.02f, plank * 3.7f, across * 0.4f), 4, 181u);
    glm::vec3 color = glm::mix(rgb(0x5A2E16), rgb(0x9A5A2C), grain);
    color *= 0.85f + 0.3f * noise::hash(glm::ivec3(static_cast<int>(plank), 1, 2), 191u);
    if (std::fmod(across + 200.0f, 11.0f) < 0.8f) {
        color *= 0.45f;
    }
    if (std::abs(p.position.y - lidY) < 0.8f) {
        color = rgb(0x140C06);   // the lid's seam
    }
    return {color, 0.0f};
}

} // namespace

ModelAsset makeChest()
{
    ModelAsset asset;
    asset.directory = "chest";
    asset.fileName = "chest";
    addSpan(asset.mesh, 0.0f, 96.0f, 0.0f, Wood);
    for (const float x : {-40.0f, 0.0f, 40.0f}) {
        addSpan(asset.mesh, 1.6f, 7.0f, x, Iron);
    }
    primitives::addBox(asset.mesh, {-8.0f, -67.0f, -halfDepth - 3.0f}, {8.0f, -50.0f, -halfDepth + 2.0f}, Brass);
    asset.textureSize = {512, 512};
    asset.paintSurface = paintChest;
    return asset;
}
