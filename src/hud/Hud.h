#pragma once

#include "hud/GuiRenderer.h"
#include "hud/TextRenderer.h"

#include <string>

class WorldHandler;

// The overlay: frame rate, health bar and starfish icons in play; only the end text once decided.
class Hud {
public:
    Hud(float width, float height, const WorldHandler& world);

    // Rebuilds the frame-rate line and copies the player's counters for the images.
    void update(float deltaTime);
    void render();
    // The HUD key: hides or shows the text and the images, each flag flipped on its own.
    void toggleVisible();

    TextRenderer textRenderer;
    GuiRenderer guiRenderer;
    const WorldHandler& world;
    std::string fpsText;
    int width;                              // window size, pixels
    int height;
    std::string wonText = "YOU WON!";
    std::string lostText = "You Lost...";
};
