#pragma once

#include "render/GraphicsQuality.h"

#include <glm/glm.hpp>

// What one quality makes of the bloom for a window of some size: the sizes of its targets, its blur
// and where the HUD goes. The glow's spread in window pixels stays about the same at every quality:
// a target of a coarser glow takes fewer blur passes, the composite filters it up to the window.
struct BloomLayout {
    // The layout of `quality` for a window of `window` pixels (each side at least one pixel).
    static BloomLayout of(GraphicsQuality quality, glm::ivec2 window);

    glm::ivec2 scene{0};           // the scene target (the world, the ghost, the particles), pixels
    glm::ivec2 glow{0};            // the threshold and blur targets, pixels
    unsigned int blurPasses = 0;   // of the 2 x 2 blur, an even number
    // The HUD is drawn into the window after the composite, at the window's resolution, instead of
    // into a scene target coarser than the window.
    bool hudAfterComposite = false;
};
