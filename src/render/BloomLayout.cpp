#include "render/BloomLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// `window` scaled by `fraction` on each side, rounded, never below one pixel.
glm::ivec2 scaled(glm::ivec2 window, float fraction)
{
    const glm::vec2 size = glm::round(glm::vec2(window) * fraction);
    return glm::max(glm::ivec2(size), glm::ivec2(1));
}

} // namespace

BloomLayout BloomLayout::of(GraphicsQuality quality, glm::ivec2 window)
{
    switch (quality) {
    case GraphicsQuality::Full: break;
    // The glow at half the resolution: a blur pass there spreads twice as far in window pixels, and
    // four passes with the threshold's spread and the filtering up give a deviation of 3 window
    // pixels, as the sixteen passes at full give 2.8.
    case GraphicsQuality::Balanced: return {window, scaled(window, 0.5f), 4, false};
    // The scene at two fifths of the window on each side (its cost on a slow machine is mostly the
    // scene's pixels and the composite's), the glow at a third with two passes (3.3 window
    // pixels), both filtered up by the composite; the HUD keeps the window's resolution.
    case GraphicsQuality::Fast: return {scaled(window, 0.4f), scaled(window, 1.0f / 3.0f), 2, true};
    }
    return {window, window, 16, false};
}
