#include "app/Game.h"
#include "game/GameRound.h"
#include "app/GameClock.h"
#include "input/Input.h"
#include "app/Settings.h"
#include "effects/Particle.h"
#include "hud/Hud.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"
#include "support/FullScreenGameTestContext.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// P and a lost focus pause the game in this process: nothing moves or ages while the world is still
// drawn with the menu, "PAUSED", over it, and the game goes on from where it stopped.

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int frameRateTextTop = 80;     // window pixels: the frame-rate line lies below
constexpr int frameRateTextRight = 400;  // and left of these

using PauseGLTest = GameTestContext;
using PauseFullScreenGLTest = FullScreenGameTestContext;

void pressP(GLFWwindow* window)
{
    onKey(window, GLFW_KEY_P, 0, GLFW_PRESS, 0);
    onKey(window, GLFW_KEY_P, 0, GLFW_RELEASE, 0);
}

float shaderTime()
{
    const Shader& shader = game.world->textureShader;
    float value = -1.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "time"), &value);
    return value;
}

// White pixels where the menu's title "PAUSED" stands: the top of its panel, as last drawn (rows of
// `image` run bottom to top, the panel's from the top).
size_t whiteInTheTitle(const std::vector<glm::u8vec4>& image, const MenuBox& panel)
{
    const int size = game.frameSize.x;
    const int top = static_cast<int>(panel.min.y);
    const int bottom = std::min(static_cast<int>(panel.max.y), top + static_cast<int>(2.0f * game.menuRenderer->fontSize()));
    size_t white = 0;
    for (int row = top; row < bottom; ++row) {
        const int y = game.frameSize.y - 1 - row;
        for (int x = static_cast<int>(panel.min.x); x < static_cast<int>(panel.max.x); ++x) {
            const glm::u8vec4 p = image[static_cast<size_t>(y) * size + x];
            white += p.r >= 250 && p.g >= 250 && p.b >= 250 ? 1 : 0;
        }
    }
    return white;
}

// Pixels that differ between two frames outside the frame-rate line.
size_t changedOutsideTheFrameRate(const std::vector<glm::u8vec4>& a, const std::vector<glm::u8vec4>& b)
{
    const int size = game.frameSize.x;
    size_t changed = 0;
    for (int y = 0; y < game.frameSize.y; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            changed += (x >= frameRateTextRight || y >= frameRateTextTop) && a[i] != b[i] ? 1 : 0;
        }
    }
    return changed;
}

TEST_F(PauseGLTest, PFreezesEverythingButTheFrameRateAndShowsPaused)
{
    frame(frameTime, {.forward = true});
    // Behind the camera, out of the picture: in front, the moving fire would change the middle.
    game.world->fireSystem.generateParticles(game.player->position() - game.player->front * 30.0f);
    frame(frameTime, {.forward = true});
    const std::vector<glm::u8vec4> playing = lastImage;
    const glm::vec3 position = game.player->position();
    const float age = liveParticles.at(0)->elapsedTime;
    const glm::vec3 spark = liveParticles.at(0)->position;
    const float time = shaderTime();

    pressP(window());
    ASSERT_TRUE(game.clock->paused);
    frame(0.5f, {.forward = true, .boost = true});
    const std::vector<glm::u8vec4> paused = lastImage;
    frame(0.25f, {.forward = true, .boost = true});
    EXPECT_EQ(game.player->position(), position) << "the fish stays";
    EXPECT_EQ(game.player->boostTimer, 0.0f) << "no boost starts";
    EXPECT_EQ(liveParticles.at(0)->elapsedTime, age) << "the fire does not age";
    EXPECT_EQ(liveParticles.at(0)->position, spark) << "nor move";
    EXPECT_EQ(shaderTime(), time) << "the caustics stand still";
    EXPECT_EQ(game.hud->fpsText, "Frame rate: 4.00fps") << "the frame rate is the window's";
    EXPECT_EQ(changedOutsideTheFrameRate(paused, lastImage), 0u) << "the picture is still";
    const MenuBox menu = game.menuRenderer->panelBox();
    EXPECT_GT(whiteInTheTitle(paused, menu), whiteInTheTitle(playing, menu) + 500) << "PAUSED over the game";

    pressP(window());
    frame(frameTime, {.forward = true});
    EXPECT_NE(game.player->position(), position) << "the fish swims on";
    EXPECT_LT(whiteInTheTitle(lastImage, menu), whiteInTheTitle(playing, menu) + 100) << "PAUSED is gone";
}

// F5 hides the HUD's text, but not the pause's menu: a still picture with no word would look frozen.
TEST_F(PauseGLTest, PausedShowsWhileTheHudIsHidden)
{
    frame(frameTime);
    onKey(window(), GLFW_KEY_F5, 0, GLFW_RELEASE, 0);
    frame(frameTime);
    const std::vector<glm::u8vec4> hidden = lastImage;

    pressP(window());
    frame(frameTime);
    const MenuBox menu = game.menuRenderer->panelBox();
    EXPECT_GT(whiteInTheTitle(lastImage, menu), whiteInTheTitle(hidden, menu) + 500) << "PAUSED over the game";

    pressP(window());
    frame(frameTime);
    EXPECT_LT(whiteInTheTitle(lastImage, menu), whiteInTheTitle(hidden, menu) + 100) << "PAUSED is gone";
    EXPECT_FALSE(game.hud->textRenderer.visible) << "the HUD stays hidden";
}

// A boost is running when P pauses for half a minute: its speed, which falls with the time left,
// goes on falling frame by frame afterwards, as do the particles' ages and the shaders' time.
TEST_F(PauseGLTest, ResumingGoesOnWhereThePauseStoppedWithoutAJump)
{
    game.player->turn(0.0f, 890.0f);  // straight up: the water above the start is open
    std::vector<float> steps;
    glm::vec3 last = game.player->position();
    const auto swim = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            frame(frameTime, {.forward = true, .boost = i == 0}, false);
            steps.push_back(glm::distance(game.player->position(), last));
            last = game.player->position();
        }
    };
    swim(20);
    game.world->starSystem.generateParticles(last + game.player->front * 5.0f);
    const float age = liveParticles.at(0)->elapsedTime;
    const float time = shaderTime();
    const double played = game.round->simulatedTime();

    pressP(window());
    for (int i = 0; i < 3; ++i) {
        frame(10.0f, {.forward = true}, false);
    }
    pressP(window());
    swim(5);

    ASSERT_EQ(steps.size(), 25u);
    const float before = steps[19] - steps[18];  // the boost's slowing per frame
    ASSERT_LT(before, -0.005f) << "the boost is still running";
    for (size_t i = 20; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i] - steps[i - 1], before, 0.006f) << "frame " << i << " after the pause";
    }
    EXPECT_NEAR(liveParticles.at(0)->elapsedTime, age + 5 * frameTime, 1e-4f);
    EXPECT_NEAR(shaderTime(), time + 5 * frameTime, 1e-3f);
    EXPECT_NEAR(game.round->simulatedTime(), played + 5 * frameTime, 1e-5);
}

TEST_F(PauseGLTest, LosingTheFocusPausesAndOnlyPResumes)
{
    frame(frameTime);
    EXPECT_FALSE(game.clock->paused) << "a window that never had the focus is not paused";
    onFocus(window(), GLFW_TRUE);
    EXPECT_FALSE(game.clock->paused);
    onFocus(window(), GLFW_FALSE);
    EXPECT_TRUE(game.clock->paused);
    onFocus(window(), GLFW_TRUE);
    EXPECT_TRUE(game.clock->paused) << "getting the focus back does not resume";
    pressP(window());
    EXPECT_FALSE(game.clock->paused);
}

TEST_F(PauseFullScreenGLTest, PausedFullScreenLetsTheCursorGoAndTheMouseTurnsNothingNorOnResuming)
{
    onCursorPos(window(), 400.0, 400.0);
    pressP(window());
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    onCursorPos(window(), 700.0, 100.0);
    EXPECT_EQ(game.player->yaw, -90.0f);
    EXPECT_EQ(game.player->pitch, 0.0f);

    pressP(window());
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_DISABLED);
    onCursorPos(window(), 400.0, 400.0);  // the captured cursor back in the middle
    EXPECT_EQ(game.player->yaw, -90.0f) << "the way back to the middle is not a turn";
    onCursorPos(window(), 450.0, 380.0);
    EXPECT_FLOAT_EQ(game.player->yaw, -85.0f) << "and then the mouse steers again";
    EXPECT_FLOAT_EQ(game.player->pitch, 2.0f);
}

TEST_F(PauseGLTest, WindowedDragTurnsNothingWhilePaused)
{
    onMouseButton(window(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    onCursorPos(window(), 100.0, 100.0);
    pressP(window());
    EXPECT_EQ(glfwGetInputMode(window(), GLFW_CURSOR), GLFW_CURSOR_NORMAL) << "a window's cursor is never captured";
    onCursorPos(window(), 300.0, 200.0);
    EXPECT_EQ(game.player->yaw, -90.0f);
    EXPECT_EQ(game.player->pitch, 0.0f);
}

TEST_F(PauseGLTest, FunctionKeysAndEscapeStillActWhilePaused)
{
    pressP(window());
    onKey(window(), GLFW_KEY_F3, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(game.world->showCollisionShapes);
    onKey(window(), GLFW_KEY_ESCAPE, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(glfwWindowShouldClose(window()));
}

TEST_F(PauseGLTest, DecidedGamesCountdownStopsWhilePaused)
{
    game.player->health = 0;
    frame(frameTime);
    ASSERT_TRUE(game.world->lost);
    const float countdown = game.world->endCountdown;
    pressP(window());
    for (int i = 0; i < 3; ++i) {
        frame(10.0f);
    }
    EXPECT_EQ(game.world->endCountdown, countdown);
    EXPECT_FALSE(game.world->finished);
    EXPECT_TRUE(game.menu->menu.open());
    EXPECT_GT(whiteInTheTitle(lastImage, game.menuRenderer->panelBox()), 500u) << "PAUSED over the end text";
    pressP(window());
    frame(1.0f);
    EXPECT_FLOAT_EQ(game.world->endCountdown, countdown - 1.0f);
}

} // namespace
