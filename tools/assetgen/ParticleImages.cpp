#include "Sprites.h"

#include "Noise.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int cell = 128;        // pixels per atlas stage
constexpr int stagesPerRow = 4;

// Fire colour by heat: smoke, deep red, red, orange and a yellow core. The particles are added onto
// the frame, a hundred to a burst, so each gives a share of light: where many overlap their red and
// green add up to orange and yellow, and the blue stays so low that the sum never turns white.
glm::vec3 flame(float heat)
{
    const glm::vec3 ramp[] = {rgb(0x1C120E), rgb(0x5A0E04), rgb(0xB82808), rgb(0xF06A12), rgb(0xFFD25A)};
    const float scaled = std::clamp(heat, 0.0f, 1.0f) * 4.0f;
    const int low = std::min(static_cast<int>(scaled), 3);
    return glm::mix(ramp[low], ramp[low + 1], scaled - static_cast<float>(low));
}

// One stage of the burst: `age` from 0 (flash) to 1 (last smoke); p from -1 to 1 over the cell. A
// hot core in the young stages, flames licking out at a billowing edge, and a thin, dark rim of
// smoke through which the scene shows.
glm::vec4 fireStage(float age, glm::vec2 p, uint32_t seed)
{
    const float radius = glm::length(p);
    const float angle = std::atan2(p.y, p.x);
    // Billowing edge: the ball's size wobbles with the direction, more as it ages.
    const glm::vec3 around(std::cos(angle) * 1.5f, std::sin(angle) * 1.5f, age * 3.0f);
    const float billow = noise::fbm(around, 4, seed);
    const float size = (0.35f + 0.55f * std::sqrt(age)) * (0.8f + 0.4f * billow);
    const float inside = 1.0f - noise::smoothstep(size * 0.45f, size, radius);
    const float turbulence = noise::fbm(glm::vec3(p * 3.0f, age * 4.0f), 4, seed + 5u);
    const float fromCentre = radius / std::max(size, 1e-3f);
    const float heat = (1.0f - age) * (1.05f - fromCentre) + 0.4f * (turbulence - 0.5f);
    const float fade = 1.0f - noise::smoothstep(0.5f, 1.0f, age);
    // Thin where it is cool: the smoke at the rim and the old stages let the scene through.
    const float density = 0.3f + 0.45f * std::clamp(heat, 0.0f, 1.0f);
    const float alpha = inside * fade * density * (0.6f + 0.4f * turbulence);
    return {flame(heat), std::clamp(alpha, 0.0f, 1.0f)};
}

glm::vec4 sparkle(glm::vec2 p)
{
    // A bright core, a soft halo and four long rays with two shorter diagonal ones.
    const float radius = glm::length(p);
    const float core = std::exp(-radius * radius * 60.0f);
    const float halo = std::exp(-radius * 4.5f) * 0.55f;
    const float rays = std::exp(-std::abs(p.x) * 28.0f) * std::exp(-std::abs(p.y) * 2.6f) +
                       std::exp(-std::abs(p.y) * 28.0f) * std::exp(-std::abs(p.x) * 2.6f);
    const glm::vec2 d = glm::vec2(p.x + p.y, p.x - p.y) * 0.7071f;
    const float diagonals = 0.5f * (std::exp(-std::abs(d.x) * 30.0f) * std::exp(-std::abs(d.y) * 5.0f) +
                                    std::exp(-std::abs(d.y) * 30.0f) * std::exp(-std::abs(d.x) * 5.0f));
    const float intensity = std::clamp(core + halo + rays + diagonals, 0.0f, 1.0f);
    const float edge = 1.0f - noise::smoothstep(0.8f, 1.0f, radius);
    const glm::vec3 color = glm::mix(rgb(0xFFD860), rgb(0xFFFFFF), std::min(1.0f, core + rays * 0.6f));
    return {color, intensity * edge};
}

} // namespace

Image paintSmooth(int width, int height, int samples, const std::function<glm::vec4(glm::vec2)>& paint)
{
    Image image(width, height, glm::vec4(0.0f));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const glm::vec2 offset((static_cast<float>(sx) + 0.5f) / static_cast<float>(samples),
                                           (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples));
                    const glm::vec4 color = paint(glm::vec2(x, y) + offset);
                    // Average colour weighted by coverage, so transparent samples do not darken edges.
                    sum += glm::vec4(glm::vec3(color) * color.a, color.a);
                }
            }
            const float count = static_cast<float>(samples * samples);
            const glm::vec3 color = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            image.set(x, y, glm::vec4(color, sum.a / count));
        }
    }
    return image;
}

bool writeParticleImages(const std::filesystem::path& root)
{
    const std::filesystem::path directory = root / "assets/textures/particles";
    std::filesystem::create_directories(directory);
    const int size = cell * stagesPerRow;
    // Stage k sits in column k % 4 and row k / 4, counted from the image's top-left corner.
    const Image fire = paintSmooth(size, size, 1, [](glm::vec2 position) {
        const glm::ivec2 stageCell = glm::ivec2(position) / cell;
        const int stage = stageCell.y * stagesPerRow + stageCell.x;
        const glm::vec2 local = (position - glm::vec2(stageCell * cell)) / (0.5f * cell) - 1.0f;
        return fireStage((static_cast<float>(stage) + 0.5f) / 16.0f, local, 307u);
    });
    const Image star = paintSmooth(64, 64, 3, [](glm::vec2 position) { return sparkle(position / 32.0f - 1.0f); });
    return fire.writePng(directory / "fireAtlas.png", 4) && star.writePng(directory / "star.png", 4);
}
