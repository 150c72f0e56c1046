#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

// The four corals: a table coral, a branching staghorn, a cluster of horn corals and a spiky ball.
namespace {

enum Part { Tissue, Tip, Mouth };

std::vector<glm::vec3> fibonacciDirections(int count)
{
    std::vector<glm::vec3> directions;
    const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int k = 0; k < count; ++k) {
        const float y = 1.0f - 2.0f * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const float ring = std::sqrt(1.0f - y * y);
        const float angle = golden * static_cast<float>(k);
        directions.emplace_back(ring * std::cos(angle), y, ring * std::sin(angle));
    }
    return directions;
}

// --- Table coral: a stem rising from the sand into a broad, wavy-edged plate. ---------------

const std::vector<glm::vec2> tableProfile = {
    {0.0f, 1.3f},  {1.45f, 1.3f}, {1.55f, 1.6f}, {1.5f, 2.6f},   {1.55f, 3.5f},  {2.0f, 4.2f},  {2.9f, 4.9f},
    {3.8f, 5.15f}, {4.35f, 5.5f}, {4.42f, 5.9f}, {4.15f, 6.22f}, {3.3f, 6.3f},   {2.0f, 6.16f}, {0.9f, 6.1f},
    {0.0f, 6.14f},
};

SurfaceLook paintTable(const SurfacePoint& p)
{
    const float radius = glm::length(glm::vec2(p.position.x, p.position.z));
    const float polyps = noise::cellular(p.position * 4.5f, 41u);
    glm::vec3 color = glm::mix(rgb(0x5E7A52), rgb(0x8FB07A), noise::fbm(p.position * 1.5f, 4, 43u));
    // The growing rim is paler, tinged violet; the polyps are bright specks on the upper side.
    color = glm::mix(color, rgb(0xC8A8D8), noise::smoothstep(3.7f, 4.4f, radius) * 0.7f);
    if (p.normal.y > 0.3f && polyps < 0.22f) {
        color = glm::mix(color, rgb(0xE8F0B0), 0.7f);
    }
    if (p.position.y < 3.6f) {
        color *= 0.75f;   // the old stem under the plate
    }
    return {color, 0.0f};
}

// --- Staghorn: branches forking from one trunk into about a hemisphere of radius 90. ---------

// One branch from `start` along `direction`; forks `depth` more times and ends in rounded tips.
void growBranch(MeshBuilder& mesh, Random& random, glm::vec3 start, glm::vec3 direction, float length, float radius,
                int depth)
{
    std::vector<glm::vec3> path{start - direction * radius * 0.5f, start};
    std::vector<float> radii{0.0f, radius};   // the base closes inside the parent
    glm::vec3 heading = direction;
    const int steps = 3;
    bool reachedDome = false;
    for (int k = 1; k <= steps; ++k) {
        heading = glm::normalize(heading + 0.15f * random.unitVector() + glm::vec3(0.0f, 0.05f, 0.0f));
        heading.y = std::max(heading.y, 0.1f);
        heading = glm::normalize(heading);
        const glm::vec3 next = path.back() + heading * (length / static_cast<float>(steps));
        // The coral stays inside its collision dome: a branch that would leave it ends here.
        if (glm::length(next) > 80.0f) {
            reachedDome = true;
            break;
        }
        path.push_back(next);
        radii.push_back(radius * (1.0f - 0.25f * static_cast<float>(k) / static_cast<float>(steps)));
    }
    const bool tip = depth == 0 || reachedDome;
    if (tip) {
        const glm::vec3 end = path.back();
        const float r = radii.back();
        path.push_back(end + heading * r * 0.6f);
        radii.push_back(r * 0.75f);
        path.push_back(end + heading * r * 1.1f);
        radii.push_back(0.0f);
    }
    primitives::addTube(mesh, path, radii, 6, tip ? Tip : Tissue, 1.0f);
    if (tip) {
        return;
    }
    // Two forks splay apart in a plane turned at random about the branch.
    const glm::vec3 side = glm::normalize(glm::cross(heading, random.unitVector()));
    for (const float sign : {1.0f, -1.0f}) {
        const float spread = random.range(0.35f, 0.6f);
        const glm::vec3 fork = glm::normalize(heading * std::cos(spread) + sign * side * std::sin(spread) +
                                              glm::vec3(0.0f, 0.15f, 0.0f));
        growBranch(mesh, random, path.back(), fork, length * random.range(0.72f, 0.86f), radii.back() * 0.82f,
                   depth - 1);
    }
}

// A staghorn colony: a short stump sending main branches out all round, leaning outward and up.
void growColony(MeshBuilder& mesh, Random& random)
{
    primitives::addEllipsoid(mesh, {0.0f, 8.0f, 0.0f}, {16.0f, 14.0f, 16.0f}, 8, 12, Tissue);
    const int mainBranches = 6;
    for (int k = 0; k < mainBranches; ++k) {
        const float azimuth = glm::two_pi<float>() * (static_cast<float>(k) + random.range(-0.2f, 0.2f)) /
                              static_cast<float>(mainBranches);
        const float elevation = random.range(0.2f, 0.7f);
        const glm::vec3 direction(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                  std::cos(elevation) * std::sin(azimuth));
        growBranch(mesh, random, glm::vec3(0.0f, 12.0f, 0.0f), direction, 38.0f, 6.5f, 2);
    }
    // One more straight up through the middle.
    growBranch(mesh, random, glm::vec3(0.0f, 16.0f, 0.0f), {0.0f, 1.0f, 0.0f}, 30.0f, 6.5f, 2);
}

SurfaceLook paintStaghorn(const SurfacePoint& p)
{
    const float reach = glm::length(p.position);
    glm::vec3 color = glm::mix(rgb(0x6A3C78), rgb(0xB070C0), noise::smoothstep(10.0f, 70.0f, reach));
    color *= 0.85f + 0.3f * noise::fbm(p.position * 0.3f, 4, 47u);
    // Corallites: small pale pits all over the branches.
    if (noise::cellular(p.position * 0.9f, 53u) < 0.2f) {
        color = glm::mix(color, rgb(0xE8D0F0), 0.5f);
    }
    if (p.part == Tip) {
        color = glm::mix(color, rgb(0xF4E4FF), noise::smoothstep(55.0f, 80.0f, reach));
    }
    return {color, 0.0f};
}

// --- Horn corals: curved cups growing out of a lumpy base. -----------------------------------

const glm::vec3 hornBase{0.0f, -3.0f, 0.0f};

void addHornCup(MeshBuilder& mesh, glm::vec3 direction)
{
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    const int steps = 7;
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // Each horn bends upward as it grows.
        path.push_back(hornBase + direction * (2.0f + 9.0f * t) + glm::vec3(0.0f, 2.0f * t * t, 0.0f));
        radii.push_back(0.9f + 2.5f * std::pow(t, 1.4f));
    }
    path.insert(path.begin(), hornBase);
    radii.insert(radii.begin(), 0.0f);
    primitives::addTube(mesh, path, radii, 10, Tissue);
    // A shallow dish closes the open end.
    const glm::vec3 rim = path.back();
    const glm::vec3 axis = glm::normalize(path.back() - path[path.size() - 2]);
    MeshBuilder dish;
    primitives::addLathe(dish, {{radii.back() * 1.04f, 0.0f}, {2.4f, -0.25f}, {1.2f, -0.6f}, {0.0f, -0.7f}}, 10, Mouth);
    mesh.append(dish, glm::translate(glm::mat4(1.0f), rim) * primitives::alignYTo(axis));
}

SurfaceLook paintHorn(const SurfacePoint& p)
{
    if (p.part == Mouth) {
        const float toCentre = glm::length(p.position - hornBase);
        return {glm::mix(rgb(0x7A1A10), rgb(0xFF9040), noise::fbm(p.position * 2.0f, 3, 59u)) *
                    (0.8f + 0.2f * noise::smoothstep(9.0f, 13.0f, toCentre)),
                0.0f};
    }
    // Growth rings along the horn, from deep orange at the base to yellow at the lip.
    const float along = glm::length(p.position - hornBase);
    const float rings = 0.5f + 0.5f * std::sin(along * 5.0f + 2.0f * noise::fbm(p.position, 3, 61u));
    glm::vec3 color = glm::mix(rgb(0xC0501C), rgb(0xF8C040), noise::smoothstep(3.0f, 12.0f, along));
    return {color * (0.82f + 0.18f * rings), 0.0f};
}

// --- Spiky coral: a ball covered in tapering spines. ------------------------------------------

const glm::vec3 spikeyCentre{0.0f, 10.0f, 0.0f};
constexpr float spikeyCore = 10.5f;

SurfaceLook paintSpikey(const SurfacePoint& p)
{
    const float reach = glm::length(p.position - spikeyCentre);
    glm::vec3 color = glm::mix(rgb(0xA0143C), rgb(0xE04070), noise::fbm(p.position * 0.5f, 4, 67u));
    color = glm::mix(color, rgb(0xFFE890), noise::smoothstep(14.0f, 19.0f, reach));
    return {color, 0.0f};
}

} // namespace

ModelAsset makeCoralTable()
{
    ModelAsset asset;
    asset.directory = "coralTable";
    asset.fileName = "coralTable";
    primitives::addLathe(asset.mesh, tableProfile, 40, Tissue, [](float angle, int row) {
        // Only the plate gets the wavy, lobed edge; the stem stays round.
        const float plate = noise::smoothstep(2.2f, 3.8f, tableProfile[static_cast<size_t>(row)].x);
        const float lobes = 0.05f * std::sin(7.0f * angle + 0.6f) + 0.04f * std::sin(11.0f * angle + 2.0f);
        const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
        return 1.0f + plate * (lobes + 0.06f * (noise::fbm(around * 2.5f, 3, 71u) - 0.5f));
    });
    asset.textureSize = {512, 512};
    asset.paintSurface = paintTable;
    return asset;
}

ModelAsset makeCoralSpider()
{
    ModelAsset asset;
    asset.directory = "coralSpider";
    asset.fileName = "coralSpider";
    Random random(2024u);
    growColony(asset.mesh, random);
    asset.textureSize = {512, 512};
    asset.paintSurface = paintStaghorn;
    return asset;
}

ModelAsset makeCoralHorn()
{
    ModelAsset asset;
    asset.directory = "coralHorn";
    asset.fileName = "coralHorn";
    primitives::addEllipsoid(asset.mesh, hornBase, {4.5f, 4.0f, 4.5f}, 10, 16, Tissue, [](glm::vec3 direction) {
        return 0.85f + 0.3f * noise::fbm(direction * 2.0f, 3, 73u);
    });
    for (const glm::vec3 direction : fibonacciDirections(9)) {
        addHornCup(asset.mesh, direction);
    }
    asset.textureSize = {512, 512};
    asset.paintSurface = paintHorn;
    return asset;
}

ModelAsset makeCoralSpikey()
{
    ModelAsset asset;
    asset.directory = "coralSpikey";
    asset.fileName = "coralSpikey";
    primitives::addEllipsoid(asset.mesh, spikeyCentre, glm::vec3(spikeyCore), 12, 18, Tissue, [](glm::vec3 direction) {
        return 0.9f + 0.2f * noise::fbm(direction * 3.0f, 3, 79u);
    });
    for (const glm::vec3 direction : fibonacciDirections(36)) {
        MeshBuilder spine;
        primitives::addLathe(spine, {{0.0f, -3.0f}, {2.4f, -3.0f}, {1.8f, 3.0f}, {0.9f, 6.5f}, {0.0f, 9.0f}}, 6, Tip);
        spine.charts().back().density = 1.5f;
        asset.mesh.append(spine, glm::translate(glm::mat4(1.0f), spikeyCentre + direction * spikeyCore) *
                                     primitives::alignYTo(direction));
    }
    asset.textureSize = {512, 512};
    asset.paintSurface = paintSpikey;
    return asset;
}
