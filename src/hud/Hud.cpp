#include "hud/Hud.h"

#include "game/Player.h"
#include "hud/FrameRateText.h"
#include "input/Input.h"
#include "language/Translation.h"
#include "world/WorldHandler.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float endTextOffset = 250.0f;  // pixels left of the window's centre where the end text starts,
                                         // unless it is wider than twice that: then it is centred
constexpr float endTextMargin = 10.0f;   // pixels the end texts keep from the window's sides
constexpr float endTextScale = 2.0f;
constexpr float winTimeDrop = 60.0f;     // pixels from the end text's baseline down to the time's
constexpr float winTimeScale = 0.75f;
constexpr float playAgainScale = 0.6f;
constexpr float fpsTextMargin = 20.0f;   // pixels from the bottom-left corner to the baseline start
constexpr float fpsTextScale = 0.6f;
// Light around the frame rate's dark grey, which alone is lost over dark water.
constexpr glm::vec3 fpsTextColour{0.1f};
constexpr glm::vec3 fpsOutlineColour{0.85f};
constexpr float hintScale = 0.5f;          // at most; a narrow window makes it smaller to fit
constexpr float hintHeight = 0.78f;        // the hint's baseline, of the window's height: under the bar and the icons, above the help card
constexpr float hintWidth = 0.9f;          // the hint's widest, of the window's width

} // namespace

Hud::Hud(float width, float height, const WorldHandler& world)
    : textRenderer(width, height),
      guiRenderer(width, height),
      world(world),
      width(static_cast<int>(width)),
      height(static_cast<int>(height))
{
    translate();
}

void Hud::translate()
{
    textsLanguage = languageVersion();
    shownWonText = tr(wonText.c_str());
    shownLostText = tr(lostText.c_str());
    shownHintText = hintText.empty() ? "" : tr(hintText.c_str());
    winTimeText = winTime ? ::winTimeText(*winTime) : "";
}

void Hud::update(float deltaTime)
{
    if (textsLanguage != languageVersion()) {
        translate();
    }
    fpsText = frameRateText(deltaTime);
    if (world.won || world.lost) {
        // Only the end screen shows it; a pad plugged in meanwhile joins it from the next frame.
        playAgainText = playAgainHint();
    }
    hintTime = std::max(0.0f, hintTime - deltaTime);
    guiRenderer.health = world.player->health;
    guiRenderer.starfishCount = world.player->starfishCount;
}

void Hud::render()
{
    if (world.won || world.lost) {
        // Once decided the end text stays, even if the HUD was hidden.
        textRenderer.visible = true;
        textRenderer.forced = true;
        for (const HudLine& line : endLines()) {
            if (line.text != nullptr) {
                textRenderer.renderText(*line.text, line.pen.x, line.pen.y, line.scale, line.colour);
            }
        }
    } else {
        if (frameRateShown) {
            textRenderer.renderOutlinedText(fpsText, fpsTextMargin, fpsTextMargin, fpsTextScale, fpsTextColour,
                                            fpsOutlineColour);
        }
        if (hintTime > 0.0f) {
            renderHint();
        }
        guiRenderer.render();
    }
}

std::array<HudLine, 3> Hud::endLines() const
{
    const std::string* endText = world.won ? &shownWonText : world.lost ? &shownLostText : nullptr;
    if (endText == nullptr) {
        return {};
    }
    const auto window = static_cast<float>(width);
    // A text wider than the window is made smaller to fit, and the lines under the end text start
    // where it does and shrink to end inside the window.
    const auto fitted = [&](const std::string& text, float scale, float left) {
        const float room = window - endTextMargin - left;
        return std::min(scale, room / std::max(1.0f, textRenderer.textWidth(text, 1.0f)));
    };
    const float endScale = fitted(*endText, endTextScale, endTextMargin);
    const float half = std::max(endTextOffset, textRenderer.textWidth(*endText, endScale) * 0.5f);
    const float x = std::max(endTextMargin, window * 0.5f - half);
    const float middle = static_cast<float>(height) * 0.5f;
    std::array<HudLine, 3> lines;
    lines[0] = {endText, {x, middle}, endScale, glm::vec3(1.0f)};
    float below = middle - winTimeDrop;
    if (world.won) {
        lines[1] = {&winTimeText, {x, below}, fitted(winTimeText, winTimeScale, x), glm::vec3(1.0f)};
        below -= winTimeDrop;
    }
    lines[2] = {&playAgainText, {x, below}, fitted(playAgainText, playAgainScale, x), glm::vec3(0.85f)};
    return lines;
}

void Hud::showHint(std::string english, float seconds)
{
    hintText = std::move(english);
    shownHintText = tr(hintText.c_str());
    hintTime = seconds;
}

void Hud::showWinTime(const WinTime& time)
{
    winTime = time;
    winTimeText = ::winTimeText(time);
}

HudLine Hud::hintLine() const
{
    if (hintTime <= 0.0f || world.won || world.lost) {
        return {};
    }
    const float widest = hintWidth * static_cast<float>(width);
    const float scale = std::min(hintScale, widest / std::max(1.0f, textRenderer.textWidth(shownHintText, 1.0f)));
    const float x = (static_cast<float>(width) - textRenderer.textWidth(shownHintText, scale)) * 0.5f;
    return {&shownHintText, {x, hintHeight * static_cast<float>(height)}, scale, glm::vec3(1.0f)};
}

void Hud::renderHint()
{
    const HudLine line = hintLine();
    textRenderer.renderOutlinedText(*line.text, line.pen.x, line.pen.y, line.scale, line.colour, glm::vec3(0.05f));
}

void Hud::restart()
{
    winTime.reset();
    winTimeText.clear();
    textRenderer.forced = false;
    textRenderer.visible = guiRenderer.visible;
}

void Hud::resize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    textRenderer.resize(static_cast<float>(width), static_cast<float>(height));
    guiRenderer.resize(static_cast<float>(width), static_cast<float>(height));
}

void Hud::toggleVisible()
{
    textRenderer.visible = !textRenderer.visible;
    guiRenderer.visible = !guiRenderer.visible;
}
