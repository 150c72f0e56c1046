#pragma once

#include "hud/GuiRenderer.h"
#include "hud/TextRenderer.h"

#include <string>

class WorldHandler;

// The overlay: frame rate (unless frameRateShown is off), health bar and starfish icons in play; only
// the end text once decided, with the game's time under "YOU WON!" and how to play again under
// that. (The pause's menu says "PAUSED".)
class Hud {
public:
    Hud(float width, float height, const WorldHandler& world);

    // Rebuilds the frame-rate line and the play-again hint (the controls in use may have changed),
    // and copies the player's counters for the images.
    void update(float deltaTime);
    void render();
    // The HUD key: hides or shows the text and the images, each flag flipped on its own.
    void toggleVisible();
    // A new game: no win time, and the text hidden again if the HUD key had hidden it before the
    // end text forced it out.
    void restart();
    // `text` shows in play, centred below the top row, for the next `seconds` of the window's time.
    void showHint(std::string text, float seconds);
    // The window became `width` x `height` pixels: the texts and images take their places in it, as
    // in a HUD made at that size.
    void resize(int width, int height);

    TextRenderer textRenderer;
    GuiRenderer guiRenderer;
    const WorldHandler& world;
    std::string fpsText;
    int width;                              // window size, pixels
    int height;
    std::string wonText = "YOU WON!";
    std::string lostText = "You Lost...";
    std::string winTimeText;                // the won game's time against the best, set at the win
    std::string playAgainText;              // how to play again with the controls in use ("Enter: play again")
    bool frameRateShown = true;             // the frame-rate line is drawn in play ([display] frame_rate)
    std::string hintText;                   // a word to the player in play, while hintTime lasts
    float hintTime = 0.0f;                  // seconds the hint still shows

private:
    void renderHint();
};
