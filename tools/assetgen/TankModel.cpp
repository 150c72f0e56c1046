#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <cmath>

// The tank seen from inside (world units, scale 1): a sand floor with gentle dunes at y = -50,
// four glass walls at x, z = +-50 up to y = 35 facing inward, a painted backdrop on the back wall,
// and the water surface at y = 30 seen from below. And the lamp panel that hangs above the water.
namespace {

enum TankPart { Sand, Glass, Backdrop, Surface };

constexpr float halfWidth = 50.0f;
constexpr float floorY = -50.0f;
constexpr float wallTop = 35.0f;
constexpr float waterY = 30.0f;

float dunes(float x, float z)
{
    const float hills = noise::fbm(glm::vec3(x * 0.035f, 0.0f, z * 0.035f), 4, 211u);
    // Flatter towards the glass so the sand meets it cleanly.
    const float edge = std::max(std::abs(x), std::abs(z));
    return (0.25f + 1.1f * hills * hills) * (1.0f - 0.6f * noise::smoothstep(40.0f, 50.0f, edge));
}

void addFloor(MeshBuilder& mesh)
{
    const int cells = 48;
    primitives::addGrid(mesh, {cells, cells, false, Sand, 1.7f}, [](int i, int j) {
        const float x = -halfWidth + 2.0f * halfWidth * static_cast<float>(j) / cells;
        const float z = halfWidth - 2.0f * halfWidth * static_cast<float>(i) / cells;
        return glm::vec3(x, floorY + dunes(x, z), z);
    });
}

// A wall from the floor to the top, given by its bottom-left corner seen from inside and the
// direction along it; it faces into the tank.
void addWall(MeshBuilder& mesh, glm::vec3 corner, glm::vec3 along, TankPart part, float density)
{
    primitives::addGrid(mesh, {2, 2, false, part, density}, [&](int i, int j) {
        return corner + along * (2.0f * halfWidth * static_cast<float>(j) / 2.0f) +
               glm::vec3(0.0f, (wallTop - floorY) * static_cast<float>(i) / 2.0f, 0.0f);
    });
}

void addWater(MeshBuilder& mesh)
{
    primitives::addGrid(mesh, {2, 2, false, Surface, 0.6f}, [](int i, int j) {
        return glm::vec3(-halfWidth + halfWidth * static_cast<float>(j), waterY, -halfWidth + halfWidth * static_cast<float>(i));
    });
}

SurfaceLook paintSand(glm::vec3 p)
{
    glm::vec3 color = glm::mix(rgb(0xC8B088), rgb(0xE8D8B0), noise::fbm(p * 0.08f, 4, 223u));
    // Ripples left by the current, bent by the dunes.
    const float ripple = std::sin(p.x * 1.3f + p.z * 0.4f + 6.0f * noise::fbm(p * 0.05f, 2, 227u));
    color *= 0.93f + 0.07f * ripple;
    // Grains, shell grit and the odd dark pebble.
    const float grain = noise::hash(glm::ivec3(glm::floor(p * 9.0f)), 229u);
    color *= 0.92f + 0.16f * grain;
    const float grit = noise::cellular(p * 0.9f, 233u);
    if (grit < 0.1f) {
        color = glm::mix(color, rgb(0xF4EEE0), 0.7f);
    } else if (noise::cellular(p * 0.45f + 3.0f, 239u) < 0.06f) {
        color = glm::mix(color, rgb(0x5A5048), 0.7f);
    }
    return {color, 0.0f};
}

// The glass: dark water-green looking out of the tank, with faint reflections and the silicone seams.
SurfaceLook paintGlass(glm::vec3 p)
{
    const float height = (p.y - floorY) / (wallTop - floorY);
    glm::vec3 color = glm::mix(rgb(0x0E3A4A), rgb(0x2E7A8E), height);
    const float along = std::abs(p.x) > 49.9f ? p.z : p.x;
    const float streak = noise::fbm(glm::vec3(along * 0.08f, p.y * 0.004f, 0.0f), 3, 241u);
    color += rgb(0x507880) * noise::smoothstep(0.6f, 0.8f, streak) * 0.35f;
    if (std::abs(along) > 49.0f || p.y < floorY + 1.5f || p.y > waterY - 0.3f) {
        color = rgb(0x1A2A2A);   // silicone seams at the edges and along the water line
    }
    return {color, 0.0f};
}

// An aquarium backdrop poster: far reefs in blue haze, kelp, and sun shafts from the top.
SurfaceLook paintBackdrop(glm::vec3 p)
{
    const float height = (p.y - floorY) / (wallTop - floorY);
    glm::vec3 color = glm::mix(rgb(0x0A2E5A), rgb(0x3A9AC0), std::pow(height, 1.3f));
    const float shaft = noise::smoothstep(0.55f, 0.9f,
                                          noise::fbm(glm::vec3((p.x + p.y * 0.45f) * 0.06f, 0.0f, 0.0f), 3, 251u));
    color += rgb(0x60B0C8) * shaft * height * 0.5f;
    const float farRidge = -25.0f + 18.0f * noise::fbm(glm::vec3(p.x * 0.04f, 0.0f, 0.0f), 4, 257u);
    if (p.y < farRidge) {
        color = glm::mix(color, rgb(0x1A4A70), 0.75f);
    }
    const float nearRidge = -38.0f + 14.0f * noise::fbm(glm::vec3(p.x * 0.06f + 7.0f, 0.0f, 0.0f), 4, 263u);
    if (p.y < nearRidge) {
        color = rgb(0x24405A) * (0.8f + 0.4f * noise::fbm(p * 0.2f, 3, 269u));
    }
    // Kelp stalks swaying up from the near reef.
    for (int k = 0; k < 7; ++k) {
        const float stem = -44.0f + 14.5f * static_cast<float>(k) + 4.0f * noise::hash(glm::ivec3(k, 0, 0), 271u);
        const float top = -5.0f + 25.0f * noise::hash(glm::ivec3(k, 1, 0), 271u);
        const float wave = stem + 2.5f * std::sin(p.y * 0.15f + static_cast<float>(k));
        const float width = 0.9f * (1.0f - noise::smoothstep(top - 10.0f, top, p.y));
        if (p.y < top && std::abs(p.x - wave) < width) {
            color = glm::mix(color, rgb(0x1E5030), 0.85f);
        }
    }
    return {color, 0.0f};
}

// The underside of the water surface: bright, with the net of rippling light.
SurfaceLook paintSurface(glm::vec3 p)
{
    const float net = noise::cellBorder(glm::vec3(p.x * 0.2f, 0.0f, p.z * 0.2f), 277u);
    glm::vec3 color = glm::mix(rgb(0xDFF8FF), rgb(0x6AB8D0), noise::smoothstep(0.0f, 0.25f, net));
    return {color * (0.9f + 0.1f * noise::fbm(p * 0.1f, 3, 281u)), 0.0f};
}

} // namespace

ModelAsset makeFishtank()
{
    ModelAsset asset;
    asset.directory = "fishtank";
    asset.fileName = "fishtank";
    addFloor(asset.mesh);
    const float w = halfWidth;
    addWall(asset.mesh, {-w, floorY, -w}, {1.0f, 0.0f, 0.0f}, Backdrop, 1.0f);   // back, faces +z
    addWall(asset.mesh, {w, floorY, w}, {-1.0f, 0.0f, 0.0f}, Glass, 0.7f);       // front, faces -z
    addWall(asset.mesh, {-w, floorY, w}, {0.0f, 0.0f, -1.0f}, Glass, 0.7f);      // left, faces +x
    addWall(asset.mesh, {w, floorY, -w}, {0.0f, 0.0f, 1.0f}, Glass, 0.7f);       // right, faces -x
    addWater(asset.mesh);
    asset.textureSize = {1024, 1024};
    asset.translucentParts = {Surface};
    asset.paintSurface = [](const SurfacePoint& p) {
        switch (p.part) {
        case Sand: return paintSand(p.position);
        case Glass: return paintGlass(p.position);
        case Backdrop: return paintBackdrop(p.position);
        default: return paintSurface(p.position);
        }
    };
    return asset;
}

ModelAsset makeLightcube()
{
    ModelAsset asset;
    asset.directory = "lightcube";
    asset.fileName = "lightcube";
    primitives::addBox(asset.mesh, glm::vec3(-2.0f), glm::vec3(2.0f), 0);
    asset.textureSize = {128, 128};
    asset.glows = true;
    asset.housesLamp = true;
    asset.paintSurface = [](const SurfacePoint& p) {
        // The underside is the lamp's diffuser inside a thin metal rim; the rest is the housing.
        const bool diffuser = p.normal.y < -0.9f && std::abs(p.position.x) < 1.75f && std::abs(p.position.z) < 1.75f;
        if (diffuser) {
            return SurfaceLook{rgb(0xFFF8E8), 1.0f};
        }
        const float vents = std::abs(std::sin(p.position.x * 6.0f)) > 0.8f && p.normal.y > 0.9f ? 0.6f : 1.0f;
        return SurfaceLook{rgb(0x3A3E44) * vents, 0.0f};
    };
    return asset;
}
