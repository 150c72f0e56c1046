#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// A sandstone castle standing on the sand at file y -30: four crenellated corner towers joined by
// crenellated curtain walls, an arched gate in the front wall (+z) wide enough for the fish, and a
// round keep with a pointed roof, about 190 across and 180 high.
namespace {

enum Part { Stone, Roof };

constexpr float base = -34.0f;          // a little below the sand
constexpr float corner = 72.0f;         // tower centres at (+-corner, +-corner)
constexpr float towerRadius = 22.0f;
// Low enough that the starfish placed over the front-left tower (file (-81, 115, 62.5)) lies on its
// roof, inside the merlons, where the fish can reach it from above.
constexpr float towerTop = 111.0f;
constexpr float wallTop = 80.0f;
constexpr float wallThickness = 12.0f;
constexpr float merlonHeight = 12.0f;
const glm::vec3 keepCentre{0.0f, 0.0f, -14.0f};

// The top edge of a wall from right to left with merlons and embrasures.
void appendBattlement(std::vector<glm::vec2>& outline, float right, float left, float top)
{
    const float merlon = 10.0f;
    const float gap = 7.0f;
    float x = right;
    outline.emplace_back(x, top + merlonHeight);
    while (x - merlon - gap - merlon > left) {
        x -= merlon;
        outline.emplace_back(x, top + merlonHeight);
        outline.emplace_back(x, top);
        x -= gap;
        outline.emplace_back(x, top);
        outline.emplace_back(x, top + merlonHeight);
    }
    outline.emplace_back(left, top + merlonHeight);
}

// A curtain wall along x between two towers, optionally with the arched gate.
std::vector<glm::vec2> wallOutline(bool gate)
{
    const float end = corner - towerRadius + 8.0f;   // the wall ends inside the towers
    std::vector<glm::vec2> outline{{-end, base}};
    if (gate) {
        const float halfWidth = 26.0f;
        const float spring = 20.0f;   // where the arch starts
        outline.emplace_back(-halfWidth, base);
        const int steps = 12;
        for (int k = 0; k <= steps; ++k) {
            const float angle = glm::pi<float>() * (1.0f - static_cast<float>(k) / static_cast<float>(steps));
            outline.emplace_back(halfWidth * std::cos(angle), spring + halfWidth * std::sin(angle));
        }
        outline.emplace_back(halfWidth, base);
    }
    outline.emplace_back(end, base);
    appendBattlement(outline, end, -end, wallTop);
    return outline;
}

void addWall(MeshBuilder& mesh, bool gate, const glm::mat4& placement)
{
    MeshBuilder wall;
    primitives::addExtrusion(wall, wallOutline(gate), wallThickness, Stone);
    mesh.append(wall, placement);
}

void addTower(MeshBuilder& mesh, glm::vec3 centre)
{
    MeshBuilder tower;
    // Shaft, a corbelled parapet, and the flat roof inside the merlons.
    primitives::addLathe(tower,
                         {{0.0f, base}, {towerRadius + 2.0f, base}, {towerRadius, base + 12.0f}, {towerRadius, towerTop - 14.0f},
                          {towerRadius + 4.0f, towerTop - 6.0f}, {towerRadius + 4.0f, towerTop}, {0.0f, towerTop}},
                         24, Stone);
    const int merlons = 8;
    for (int k = 0; k < merlons; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(merlons);
        MeshBuilder merlon;
        primitives::addBox(merlon, {-5.0f, 0.0f, -4.0f}, {5.0f, merlonHeight, 4.0f}, Stone);
        glm::mat4 placement = glm::translate(glm::mat4(1.0f), {0.0f, towerTop - 1.0f, 0.0f});
        placement = glm::rotate(placement, angle, {0.0f, 1.0f, 0.0f});
        placement = glm::translate(placement, {0.0f, 0.0f, towerRadius});
        tower.append(merlon, placement);
    }
    mesh.append(tower, glm::translate(glm::mat4(1.0f), centre));
}

void addKeep(MeshBuilder& mesh)
{
    MeshBuilder keep;
    primitives::addLathe(keep,
                         {{0.0f, base}, {30.0f, base}, {28.0f, 130.0f}, {32.0f, 136.0f}, {32.0f, 142.0f},
                          {26.0f, 142.0f}},
                         28, Stone);
    primitives::addLathe(keep, {{27.0f, 140.0f}, {20.0f, 152.0f}, {10.0f, 167.0f}, {0.0f, 180.0f}}, 28, Roof);
    mesh.append(keep, glm::translate(glm::mat4(1.0f), keepCentre));
}

SurfaceLook paintCastle(const SurfacePoint& p)
{
    if (p.part == Roof) {
        // Terracotta shingles in rows.
        const float row = std::fmod(p.position.y + 200.0f, 5.0f);
        const float angle = std::atan2(p.position.z - keepCentre.z, p.position.x);
        const float shingle = std::fmod(angle * 14.0f + (std::fmod(p.position.y + 200.0f, 10.0f) < 5.0f ? 0.5f : 0.0f) + 100.0f, 1.0f);
        glm::vec3 color = rgb(0xB0482A) * (0.85f + 0.25f * noise::fbm(p.position * 0.2f, 3, 151u));
        if (row < 0.8f || shingle < 0.08f) {
            color *= 0.6f;
        }
        return {color, 0.0f};
    }
    glm::vec3 color = glm::mix(rgb(0xD8A868), rgb(0xF2D498), noise::fbm(p.position * 0.08f, 4, 157u));
    color *= 0.9f + 0.15f * noise::fbm(p.position * 0.6f, 2, 163u);
    if (p.normal.y < 0.7f && p.normal.y > -0.7f) {
        // Ashlar blocks: courses 10 high, joints staggered from course to course.
        const float along = p.position.x * std::abs(p.normal.z) + p.position.z * std::abs(p.normal.x);
        const float course = std::floor((p.position.y + 200.0f) / 10.0f);
        const float joint = std::fmod(along / 18.0f + 0.5f * std::fmod(course, 2.0f) + 100.0f, 1.0f);
        if (std::fmod(p.position.y + 200.0f, 10.0f) < 0.9f || joint < 0.05f) {
            color *= 0.68f;
        }
        // Narrow arrow-slit windows high on the towers and the keep.
        const bool towerBand = p.position.y > 70.0f && p.position.y < 92.0f && std::abs(p.position.x) > 55.0f &&
                               std::abs(p.position.z) > 55.0f;
        const bool keepBand = p.position.y > 95.0f && p.position.y < 118.0f &&
                              glm::length(glm::vec2(p.position.x, p.position.z - keepCentre.z)) < 34.0f;
        if ((towerBand || keepBand) && std::abs(std::fmod(along / 24.0f + 100.0f, 1.0f) - 0.5f) < 0.07f) {
            color = rgb(0x1E1810);
        }
    }
    // Sand drifted against the foot of the walls.
    color = glm::mix(color, rgb(0xD8C49A), noise::smoothstep(-14.0f, -30.0f, p.position.y) * 0.7f);
    return {color, 0.0f};
}

} // namespace

ModelAsset makeCastle()
{
    ModelAsset asset;
    asset.directory = "castle";
    asset.fileName = "castle";
    MeshBuilder& mesh = asset.mesh;
    for (const float x : {-corner, corner}) {
        for (const float z : {-corner, corner}) {
            addTower(mesh, {x, 0.0f, z});
        }
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    addWall(mesh, true, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, corner}));
    addWall(mesh, false, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -corner}));
    addWall(mesh, false, glm::rotate(glm::translate(glm::mat4(1.0f), {corner, 0.0f, 0.0f}), glm::half_pi<float>(), up));
    addWall(mesh, false, glm::rotate(glm::translate(glm::mat4(1.0f), {-corner, 0.0f, 0.0f}), glm::half_pi<float>(), up));
    addKeep(mesh);
    asset.textureSize = {512, 512};
    asset.paintSurface = paintCastle;
    return asset;
}
