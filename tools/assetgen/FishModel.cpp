/*
 * Builds the fish's mesh and attaches a painter that colours its surface by formula. makeFish
 * smooths the body stations once and shares the curve: addBody sweeps it into a tube, and addFins
 * reads the back and belly heights from it to sink the fin roots. The part number given to a shape
 * later picks paintBody, paintFin or paintEye. The painters test the same model coordinates the
 * geometry is built in, so moving a shape means moving the matching numbers in its painter.
 */
#include "Models.h"

#include "Noise.h"
#include "Palette.h"
#include "Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// A clownfish-like reef fish: nose along +x, back along +y, about 32 x 20 x 9 file units.
namespace {

enum Part { Body, Fin, Eye };

// Body cross-section along the fish: x, half-height, half-width, centre height.
const std::vector<glm::vec4> bodyStations = {
    {-10.6f, 0.0f, 0.0f, 0.2f}, {-10.2f, 1.5f, 0.8f, 0.2f}, {-7.0f, 2.2f, 1.2f, 0.2f},
    {-3.0f, 4.5f, 2.5f, 0.3f},  {1.0f, 6.2f, 3.3f, 0.4f},   {5.0f, 6.6f, 3.5f, 0.4f},
    {9.0f, 5.8f, 3.2f, 0.3f},   {12.0f, 4.3f, 2.6f, 0.1f},  {14.5f, 2.6f, 1.7f, -0.2f},
    {15.7f, 1.2f, 0.9f, -0.4f}, {16.0f, 0.0f, 0.0f, -0.4f},
};

// Interpolates the cross-section at x; needs at least two stations in rising x. Between stations
// at 1 and 5, x = 3 gives t = 0.5, so half-heights 6.2 and 6.6 become 6.4. Past the last station
// the last one is returned; before the first, t goes negative and the first span is extended.
glm::vec4 stationAt(float x, const std::vector<glm::vec4>& smooth)
{
    for (size_t k = 1; k < smooth.size(); ++k) {
        if (smooth[k].x >= x) {
            const float t = (x - smooth[k - 1].x) / (smooth[k].x - smooth[k - 1].x);
            return glm::mix(smooth[k - 1], smooth[k], t);
        }
    }
    return smooth.back();
}

// The eye on the +z side; addEyes and paintEye both mirror it by negating z, so the pupils stay in
// place when it moves.
const glm::vec3 eyeCentre{11.2f, 1.9f, 2.45f};
constexpr float eyeRadius = 1.7f;

void addBody(MeshBuilder& mesh, const std::vector<glm::vec4>& smooth)
{
    const int segments = 24;
    primitives::addGrid(mesh, {static_cast<int>(smooth.size()) - 1, segments, true, Body, 1.0f}, [&](int i, int j) {
        const glm::vec4 s = smooth[static_cast<size_t>(i)];
        // Angle 0 is the back and a quarter turn points to +z. The modulo gives j = 24 the very
        // same angle as j = 0, so the seam closes without a rounding gap.
        const float angle = glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        return glm::vec3(s.x, s.w + s.y * std::cos(angle), s.z * std::sin(angle));
    });
}

// A fin outline in the xy plane, extruded `thickness` and moved into place.
void addFin(MeshBuilder& mesh, const std::vector<glm::vec2>& outline, float thickness, const glm::mat4& placement)
{
    // The fin gets a builder of its own because append applies the placement to everything in the
    // builder it copies.
    MeshBuilder fin;
    primitives::addExtrusion(fin, outline, thickness, Fin, 1.6f);
    mesh.append(fin, placement);
}

void addFins(MeshBuilder& mesh, const std::vector<glm::vec4>& smooth)
{
    const auto top = [&](float x) { const glm::vec4 s = stationAt(x, smooth); return s.w + s.y; };
    const auto bottom = [&](float x) { const glm::vec4 s = stationAt(x, smooth); return s.w - s.y; };

    // Forked tail, its root buried in the narrow end of the body.
    addFin(mesh,
           smoothCurve<glm::vec2>({{-9.6f, -1.2f}, {-9.6f, 1.2f}, {-11.8f, 3.6f}, {-14.4f, 6.0f}, {-16.4f, 6.8f},
                                   {-15.7f, 4.2f}, {-14.9f, 1.6f}, {-14.6f, 0.0f}, {-14.9f, -1.6f}, {-15.7f, -4.2f},
                                   {-16.4f, -6.8f}, {-14.4f, -6.0f}, {-11.8f, -3.6f}},
                                  2),
           0.8f, glm::translate(glm::mat4(1.0f), {0.0f, 0.2f, 0.0f}));

    // Dorsal fin along the back.
    std::vector<glm::vec2> dorsal;
    // Eleven root points from -3.5 to 8.0, sunk 0.9 below the back so that no gap shows. The extra
    // 0.01 in the limit keeps the last point despite rounding in the repeated addition.
    for (float x = -3.5f; x <= 8.01f; x += 1.15f) {
        dorsal.emplace_back(x, top(x) - 0.9f);
    }
    // The rim runs back from front to rear, closing the outline into one loop, counter-clockwise
    // seen from +z like the other fins.
    for (const glm::vec2 p : smoothCurve<glm::vec2>({{8.2f, 6.6f}, {5.0f, 8.8f}, {1.5f, 10.0f}, {-1.5f, 9.6f},
                                                     {-3.6f, 7.4f}},
                                                    2)) {
        dorsal.push_back(p);
    }
    addFin(mesh, dorsal, 0.7f, glm::mat4(1.0f));

    // Anal fin under the rear half.
    std::vector<glm::vec2> anal;
    for (const glm::vec2 p : smoothCurve<glm::vec2>({{-8.0f, -3.0f}, {-6.5f, -7.0f}, {-4.5f, -9.6f},
                                                     {-2.2f, -8.0f}, {-0.6f, -4.6f}},
                                                    2)) {
        anal.push_back(p);
    }
    // Here the rim came first, so the root runs from front to rear: six points from -0.8 to -7.8,
    // with the same allowance for rounding.
    for (float x = -0.8f; x >= -7.81f; x -= 1.4f) {
        anal.emplace_back(x, bottom(x) + 0.9f);
    }
    addFin(mesh, anal, 0.7f, glm::mat4(1.0f));

    // Paired fins: a rounded fan pointing back, root at the origin, spread along +y before placing.
    const std::vector<glm::vec2> fan =
        smoothCurve<glm::vec2>({{0.6f, 0.0f}, {0.2f, 1.4f}, {-1.6f, 2.6f}, {-3.6f, 2.8f}, {-4.4f, 2.0f},
                                {-3.0f, 0.6f}, {-1.0f, -0.2f}},
                               2);
    for (const float side : {1.0f, -1.0f}) {
        // Pectoral fins behind the gills, swept out and down.
        glm::mat4 pectoral = glm::translate(glm::mat4(1.0f), {7.6f, -0.8f, side * 2.3f});
        // The calls multiply on the right, so the fan is scaled first, then tilted about z, turned
        // about x and moved last. Turning +y by 118 degrees gives about (0, -0.47, 0.88), outwards
        // and down; the sign of side mirrors that without a negative scale.
        pectoral = glm::rotate(pectoral, side * glm::radians(118.0f), {1.0f, 0.0f, 0.0f});
        pectoral = glm::rotate(pectoral, glm::radians(-12.0f), {0.0f, 0.0f, 1.0f});
        pectoral = glm::scale(pectoral, glm::vec3(0.8f, 0.72f, 1.0f));
        addFin(mesh, fan, 0.5f, pectoral);
        // Pelvic fins under the belly.
        glm::mat4 pelvic = glm::translate(glm::mat4(1.0f), {4.5f, -5.0f, side * 1.2f});
        // At 160 degrees the fan hangs almost straight down, leaning outwards a little.
        pelvic = glm::rotate(pelvic, side * glm::radians(160.0f), {1.0f, 0.0f, 0.0f});
        pelvic = glm::scale(pelvic, glm::vec3(0.8f, 0.9f, 1.0f));
        addFin(mesh, fan, 0.5f, pelvic);
    }
}

void addEyes(MeshBuilder& mesh)
{
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 centre(eyeCentre.x, eyeCentre.y, side * eyeCentre.z);
        primitives::addEllipsoid(mesh, centre, glm::vec3(eyeRadius), 10, 14, Eye, nullptr, 3.0f);
    }
}

// The clownfish's white bands: centre along x and half-width.
const glm::vec2 bands[] = {{9.0f, 1.3f}, {0.2f, 1.7f}, {-8.6f, 0.9f}};

// Paints in layers, later ones over earlier: base colour, bands, gill line, mouth.
SurfaceLook paintBody(const SurfacePoint& p)
{
    const glm::vec3 orange = rgb(0xF26A10);
    const glm::vec3 deep = rgb(0xC8400A);
    const glm::vec3 white = rgb(0xF8F4EC);
    const glm::vec3 black = rgb(0x1A1210);
    // Darker back, paler belly, and a faint scale pattern.
    const float scales = noise::cellular(p.position * glm::vec3(1.1f, 1.3f, 1.3f), 11u);
    glm::vec3 color = glm::mix(orange, deep, noise::smoothstep(2.0f, 7.0f, p.position.y) * 0.6f);
    color = glm::mix(color, rgb(0xFFA648), noise::smoothstep(-1.0f, -5.0f, p.position.y) * 0.5f);
    color *= 0.9f + 0.18f * scales;
    // Wavy band edges, as on the real fish.
    const float wave = 0.35f * std::sin(p.position.y * 0.9f + p.position.z * 0.3f);
    for (const glm::vec2 band : bands) {
        // Negative inside the band. For the band at 9 with half-width 1.3 and no wave, x = 9 gives
        // -1.3 and is white, x = 10.5 gives 0.2 and falls in the black edge, and x = 11 gives 0.7
        // and keeps its colour.
        const float distance = std::abs(p.position.x - band.x + wave) - band.y;
        if (distance < 0.0f) {
            color = white * (0.92f + 0.08f * scales);
        } else if (distance < 0.45f) {
            color = black;
        }
    }
    // Gill line and mouth.
    if (std::abs(p.position.x - 12.9f - 0.15f * p.position.y * p.position.y / 4.0f) < 0.18f && p.position.y < 3.0f) {
        // The line bends forward away from mid-height: x is 12.9 at y = 0 and 13.05 at y = 2.
        // Multiplying darkens whatever colour lies beneath.
        color *= 0.55f;
    }
    if (p.position.x > 15.3f && std::abs(p.position.y + 0.6f) < 0.25f) {
        color = black;
    }
    return {color, 0.0f};
}

SurfaceLook paintFin(const SurfacePoint& p)
{
    const glm::vec3 orange = rgb(0xFF7A1C);
    const glm::vec3 black = rgb(0x161010);
    // Fin rays fan out from the body; the fins darken towards their rims.
    const float rays = 0.5f + 0.5f * std::sin(std::atan2(p.position.y, p.position.x - 2.0f) * 40.0f);
    glm::vec3 color = orange * (0.85f + 0.15f * rays);
    // The strongest of three ramps wins: the tail's rear, the extremes of height, and the lower
    // fins. The last is switched off behind x = -9, since the lower tail lobe also reaches below
    // -6.3 and would darken along its underside.
    const float rim = std::max({noise::smoothstep(14.6f, 15.8f, -p.position.x),
                                noise::smoothstep(8.6f, 9.5f, std::abs(p.position.y)),
                                noise::smoothstep(6.3f, 7.6f, -p.position.y) * (p.position.x > -9.0f ? 1.0f : 0.0f)});
    return {glm::mix(color, black, rim), 0.0f};
}

SurfaceLook paintEye(const SurfacePoint& p)
{
    // The sign of z is enough to tell the eyes apart: with centres at 2.45 and radius 1.7, neither
    // reaches z = 0.
    const float side = p.position.z > 0.0f ? 1.0f : -1.0f;
    const glm::vec3 centre(eyeCentre.x, eyeCentre.y, side * eyeCentre.z);
    const glm::vec3 gaze = glm::normalize(glm::vec3(0.35f, 0.1f, side));
    // The cosine of the angle from the gaze: above 0.93, about 22 degrees, is pupil, down to 0.72,
    // about 44 degrees, is iris, and the rest is dark rim.
    const float facing = glm::dot(glm::normalize(p.position - centre), gaze);
    if (facing > 0.93f) {
        // A glint off the pupil.
        const glm::vec3 glintDirection = glm::normalize(gaze + glm::vec3(0.15f, 0.2f, 0.0f));
        const bool glint = glm::dot(glm::normalize(p.position - centre), glintDirection) > 0.985f;
        return {glint ? glm::vec3(1.0f) : rgb(0x050505), 0.0f};
    }
    if (facing > 0.72f) {
        // 0.21 is the iris's span, 0.93 - 0.72, so its brightness climbs from 0.7 at the outside
        // to 1.0 at the pupil.
        return {rgb(0xE0A020) * (0.7f + 0.3f * (facing - 0.72f) / 0.21f), 0.0f};
    }
    return {rgb(0x2A1A12), 0.0f};
}

} // namespace

ModelAsset makeFish()
{
    ModelAsset asset;
    asset.directory = "fish";
    asset.fileName = "fish";
    const std::vector<glm::vec4> smooth = smoothCurve(bodyStations, 3);
    addBody(asset.mesh, smooth);
    addFins(asset.mesh, smooth);
    addEyes(asset.mesh);
    asset.textureSize = {512, 512};
    // Captures nothing, so the painter stays valid after this function returns.
    asset.paintSurface = [](const SurfacePoint& p) {
        switch (p.part) {
        case Fin: return paintFin(p);
        case Eye: return paintEye(p);
        default: return paintBody(p);
        }
    };
    return asset;
}
