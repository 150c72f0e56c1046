#pragma once

#include "hud/GuiTexture.h"
#include "hud/ScreenQuad.h"
#include "render/Shader.h"

#include "platform/Gl.h"
#include <glm/glm.hpp>

#include <string>
#include <vector>

// Draws the head-up display's images, placed in window pixels (origin bottom-left): the health bar
// and one starfish icon per collected starfish.
class GuiRenderer {
public:
    GuiRenderer(float width, float height);

    // The starfish of the display, which also stands for the game on the desktop.
    static constexpr const char* starfishIconFile = "assets/textures/gui/starfish2_min.png";

    // Loads a PNG to show with its bottom-left corner at (x, y), at `scale` times its pixel size.
    GuiTexture loadTexture(const std::string& path, float x, float y, float scale) const;
    // Draws one image; the caller has the program, texture unit 0 and the vertex array ready.
    void drawQuad(const GuiTexture& image) const;
    // Draws the bar for `health` and the first `starfishCount` icons, unless hidden.
    void render() const;
    // The window became `width` x `height` pixels: the images move to their places in it.
    void resize(float width, float height);

    bool visible = true;            // the HUD key toggles it
    glm::mat4 projection{1.0f};     // window pixels to clip space
    Shader shader;
    float width;                    // window size, pixels
    float height;
    std::vector<GuiTexture> healthBars;     // empty, red, yellow, green: indexed by health
    int health = 3;                         // copy of the player's lives
    std::vector<GuiTexture> starfishIcons;  // one per starfish, filling the row from the left
    int starfishCount = 0;                  // copy of the player's collected starfish
    ScreenQuad quad;                        // refilled per image

private:
    void loadImages();
    void sendProjection();
    void placeImages();
};
