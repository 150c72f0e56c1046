#pragma once

#include "hud/GuiRenderer.h"
#include "hud/TextRenderer.h"
#include "language/Translation.h"
#include "save/WinTime.h"

#include <array>
#include <optional>
#include <string>

class WorldHandler;

// A line of text the HUD draws: its pen start on the baseline, pixels, and its size.
struct HudLine {
    const std::string* text = nullptr;  // none: no such line
    glm::vec2 pen{0.0f};
    float scale = 1.0f;
    glm::vec3 colour{1.0f};
};

// The overlay: frame rate (unless frameRateShown is off), health bar and starfish icons in play; only
// the end text once decided, with the game's time under "YOU WON!" and how to play again under
// that. (The pause's menu says "PAUSED".) Its texts are in the language in use, made again when it
// changes, and fitted to the window whatever their length.
class Hud {
public:
    Hud(float width, float height, const WorldHandler& world);

    // Rebuilds the frame-rate line and the play-again hint (the controls in use may have changed),
    // translates the texts again after a change of language, and copies the player's counters for
    // the images.
    void update(float deltaTime);
    void render();
    // The HUD key: hides or shows the text and the images, each flag flipped on its own.
    void toggleVisible();
    // A new game: no win time, and the text hidden again if the HUD key had hidden it before the
    // end text forced it out.
    void restart();
    // `english` shows in play, translated, centred below the top row, for the next `seconds` of the
    // window's time.
    void showHint(std::string english, float seconds);
    // The won game's time shows under the end text.
    void showWinTime(const WinTime& time);
    // The window became `width` x `height` pixels: the texts and images take their places in it, as
    // in a HUD made at that size.
    void resize(int width, int height);

    // The lines of the end screen as they are drawn, all inside the window: the end text, the won
    // game's time (none unless won), how to play again. None in play.
    std::array<HudLine, 3> endLines() const;
    // The hint as it is drawn, inside the window; none when none shows.
    HudLine hintLine() const;

    TextRenderer textRenderer;
    GuiRenderer guiRenderer;
    const WorldHandler& world;
    std::string fpsText;
    int width;                              // window size, pixels
    int height;
    std::string wonText = N_("YOU WON!");   // in English; shown translated
    std::string lostText = N_("You Lost...");
    std::optional<WinTime> winTime;         // the won game's, from the win to the next game
    std::string winTimeText;                // that time against the best, as shown
    std::string playAgainText;              // how to play again with the controls in use ("Enter: play again")
    bool frameRateShown = true;             // the frame-rate line is drawn in play ([display] frame_rate)
    std::string hintText;                   // a word to the player in play, while hintTime lasts; in English
    float hintTime = 0.0f;                  // seconds the hint still shows

private:
    void translate();
    void renderHint();

    // The texts as shown, in the language of `textsLanguage`.
    std::string shownWonText;
    std::string shownLostText;
    std::string shownHintText;
    unsigned textsLanguage = 0;
};
