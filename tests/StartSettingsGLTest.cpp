/*
 * Starts the game with settings that differ from the defaults and checks that they show in its
 * state, its camera, its steering and its sound, then that key releases flip the switches back. A
 * second fixture keeps the defaults and compares whole pictures of one moment, drawn with parts of
 * the HUD hidden in turn.
 */
#include "app/Camera.h"
#include "app/Game.h"
#include "audio/GameSounds.h"
#include "hud/Hud.h"
#include "input/Input.h"
#include "render/Bloom.h"
#include "support/GameTestContext.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The settings that choose how the game starts (the switches the function keys and M flip while
// playing, the camera's distance and the mouse) take hold at start-up.

namespace {

constexpr float frameTime = 1.0f / 60.0f;

class StartSettingsGLTest : public GameTestContext {
protected:
    // These must be set in the constructor: the base's constructor has already run by then, so the
    // values count only for a game started after it.
    StartSettingsGLTest()
    {
        startSettings.bloom = false;
        startSettings.hudShown = false;
        startSettings.frameRateShown = false;
        startSettings.cameraDistance = 25.0f;
        startSettings.mouseSensitivity = 2.0f;
        startSettings.invertVertical = true;
        startSettings.muted = true;
    }

    // The loudest sample of `count` undrawn frames, each followed by its share of sound.
    float loudestOf(int count)
    {
        // Taken over the samples of both channels, so 0 means that every one of them was exactly
        // silent.
        float loudest = 0.0f;
        for (int i = 0; i < count; ++i) {
            frame(frameTime, {}, false);
            for (const float sample : listen(735)) {
                loudest = std::max(loudest, std::abs(sample));
            }
        }
        return loudest;
    }
};

TEST_F(StartSettingsGLTest, TakeHoldAtStartAndTheirKeysStillSwitchThem)
{
    EXPECT_EQ(startupOutput, "");
    frame(frameTime);
    EXPECT_FALSE(game.bloom->enabled);
    EXPECT_FALSE(game.hud->textRenderer.visible);
    EXPECT_FALSE(game.hud->guiRenderer.visible);
    EXPECT_FALSE(game.hud->frameRateShown);
    EXPECT_NEAR(glm::distance(game.camera->position, game.player->position()), 25.0f, 1e-3f);

    // With sensitivity 2, 300 across turns the yaw by 60 degrees, 0.2 a unit, and 100 up gives 20
    // of pitch, negative because the vertical is inverted.
    game.player->turn(300.0f, 100.0f);
    EXPECT_FLOAT_EQ(game.player->yaw, -90.0f + 60.0f) << "twice the usual turn";
    EXPECT_FLOAT_EQ(game.player->pitch, -20.0f) << "the mouse up turns the fish down";

    ASSERT_NE(game.sounds, nullptr);
    EXPECT_TRUE(game.sounds->muted);
    EXPECT_EQ(loudestOf(20), 0.0f) << "muted from the first frame";

    // The handler gets releases, not presses. No frame runs before the flags are read, so each key
    // has to act at once.
    for (const int key : {GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_M}) {
        onKey(window(), key, 0, GLFW_RELEASE, 0);
    }
    EXPECT_TRUE(game.hud->textRenderer.visible);
    EXPECT_TRUE(game.hud->guiRenderer.visible);
    EXPECT_TRUE(game.bloom->enabled);
    EXPECT_FALSE(game.sounds->muted);
    EXPECT_GT(loudestOf(20), 0.001f) << "M brings the sound";
}

// With the defaults the frame-rate line is drawn; without it the HUD's images still are.
class FrameRateLineGLTest : public GameTestContext {};

TEST_F(FrameRateLineGLTest, GoesWithTheFlagAndLeavesTheImages)
{
    frame(frameTime);
    Hud& hud = *game.hud;
    ASSERT_TRUE(hud.frameRateShown);
    const std::vector<glm::u8vec4> withLine = redraw();
    hud.frameRateShown = false;
    const std::vector<glm::u8vec4> withoutLine = redraw();
    // The flag goes back on so that only the text renderer hides the line here. Equality with the
    // earlier picture then shows that the flag alone had removed all the text, and it needs
    // redraw() to repeat an unchanged scene exactly.
    hud.frameRateShown = true;
    hud.textRenderer.visible = false;
    const std::vector<glm::u8vec4> withoutText = redraw();
    // The text stays hidden too, so this picture differs from the one without the line by the
    // images alone.
    hud.guiRenderer.visible = false;
    const std::vector<glm::u8vec4> withoutHud = redraw();

    EXPECT_NE(withLine, withoutLine);
    EXPECT_EQ(withoutLine, withoutText) << "the frame rate is all the text in play";
    EXPECT_NE(withoutLine, withoutHud) << "the health bar and the starfish stay";
}

} // namespace
