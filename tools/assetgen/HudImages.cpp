/*
 * Draws the health bars and the starfish icon from formulas and writes them as PNG files with
 * alpha. Each picture is a function from a position to a colour, which paintSmooth turns into an
 * Image. These functions test from the outside in and return at the first match: transparent
 * surroundings, then the border, then the inside. Later tests therefore rely on the earlier ones
 * having ruled out positions beyond the shape.
 */
#include "Sprites.h"

#include "Noise.h"
#include "Palette.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::ivec2 barSize{200, 48};

// Signed distance to a rounded rectangle of half-size `half` and corner radius `corner`.
float roundedBox(glm::vec2 p, glm::vec2 half, float corner)
{
    // Beyond the corner centres q is positive and its length measures the round corner; inside,
    // the larger component takes over. For half-size (97, 21) and corner 12, the point (97, 0)
    // gives 12 - 12 = 0 and the centre gives -9 - 12 = -21.
    const glm::vec2 q = glm::abs(p) - half + corner;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// A health bar with `filled` of its three segments lit in `color`.
Image healthBar(int filled, glm::vec3 color)
{
    return paintSmooth(barSize.x, barSize.y, 4, [filled, color](glm::vec2 position) {
        const glm::vec2 centre = glm::vec2(barSize) * 0.5f;
        const glm::vec2 p = position - centre;
        const float outer = roundedBox(p, {97.0f, 21.0f}, 12.0f);
        if (outer > 0.0f) {
            return glm::vec4(0.0f);
        }
        if (outer > -3.5f) {
            // Frame: dark rim with a light upper edge.
            const float light = noise::smoothstep(8.0f, -20.0f, p.y);
            return glm::vec4(glm::mix(rgb(0x1A2630), rgb(0xC8E0F0), light * 0.6f), 1.0f);
        }
        const float trackWidth = 2.0f * 97.0f - 2.0f * 3.5f;
        const float along = (p.x + trackWidth * 0.5f) / trackWidth;   // 0 to 1 across the track
        // At the right end along reaches 1, which would name a fourth segment without the min.
        const int segment = std::min(2, static_cast<int>(along * 3.0f));
        // Distance in pixels to the nearest third of the track: along = 1/3 gives fmod(1.5, 1) -
        // 0.5 = 0. The ends come out as 0 too, so the next test leaves them out.
        const float separator = std::abs(std::fmod(along * 3.0f + 0.5f, 1.0f) - 0.5f) * trackWidth / 3.0f;
        if (separator < 1.2f && along > 0.05f && along < 0.95f) {
            return glm::vec4(rgb(0x0E1418), 0.9f);
        }
        if (segment < filled) {
            // Lit segment: a glossy gradient, brighter at the top.
            const float shade = 0.7f + 0.5f * noise::smoothstep(16.0f, -16.0f, p.y);
            const float gloss = p.y < -6.0f ? 0.25f : 0.0f;
            return glm::vec4(glm::mix(color * shade, glm::vec3(1.0f), gloss), 1.0f);
        }
        return glm::vec4(rgb(0x202830), 0.7f);
    });
}

float starOutline(float angle)
{
    // Five peaks per turn, one at a quarter turn, straight up. The radius runs from 0.36 between
    // arms to 0.98 at the tips.
    const float lobe = 0.5f + 0.5f * std::cos(5.0f * (angle - glm::half_pi<float>()));
    return 0.36f + 0.62f * std::pow(lobe, 1.6f);
}

Image starfishIcon()
{
    const int size = 96;
    return paintSmooth(size, size, 4, [size](glm::vec2 position) {
        // Image y runs down, so one arm points up with -p.y.
        const glm::vec2 p = (position / static_cast<float>(size)) * 2.0f - 1.0f;
        const float angle = std::atan2(-p.y, p.x);
        const float edge = starOutline(angle) * 0.98f;
        const float radius = glm::length(p);
        if (radius > edge) {
            return glm::vec4(0.0f);
        }
        if (radius > edge - 0.06f) {
            return glm::vec4(rgb(0x5A1A08), 1.0f);
        }
        // Lit from the top-left, with knobbly spots.
        const float light = 0.75f + 0.35f * glm::dot(glm::normalize(glm::vec2(-0.6f, -0.8f)), p);
        glm::vec3 color = glm::mix(rgb(0xE8501C), rgb(0xFFA040), 1.0f - radius / edge) * light;
        if (noise::cellular(glm::vec3(p * 9.0f, 0.0f), 401u) < 0.22f) {
            color = glm::mix(color, rgb(0xFFE8C0), 0.7f);
        }
        return glm::vec4(color, 1.0f);
    });
}

} // namespace

bool writeHudImages(const std::filesystem::path& root)
{
    const std::filesystem::path directory = root / "assets/textures/gui";
    std::filesystem::create_directories(directory);
    // With no segment lit, the colour passed here is never used.
    bool written = healthBar(0, rgb(0x000000)).writePng(directory / "healthbar_empty.png", 4);
    // The write stands before the && so that it still runs when an earlier file failed.
    written = healthBar(1, rgb(0xE02020)).writePng(directory / "healthbar_red.png", 4) && written;
    written = healthBar(2, rgb(0xF0C020)).writePng(directory / "healthbar_yellow.png", 4) && written;
    written = healthBar(3, rgb(0x30D040)).writePng(directory / "healthbar_green.png", 4) && written;
    return starfishIcon().writePng(directory / "starfish2_min.png", 4) && written;
}
