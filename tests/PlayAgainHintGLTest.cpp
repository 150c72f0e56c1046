/*
 * Loses a real game under a chosen key binding and compares the HUD's hint with the expected text.
 * The binding goes through a settings file read in the fixture's constructor, while the pad is a
 * fed source that SetUp puts into the game. One test runs a table of bindings with and without a
 * pad; the other plugs the pad in and out after the loss.
 */
#include "app/Game.h"
#include "app/Settings.h"
#include "hud/Hud.h"
#include "input/Gamepad.h"
#include "support/FedGamepad.h"
#include "support/GameTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// The line under the end text names the key play_again has, and the gamepad's A while a pad is
// connected.

namespace {

constexpr float frameTime = 1.0f / 60.0f;

struct HintCase {
    const char* name;
    const char* keys;  // the lines under [keys]
    bool pad;          // a gamepad plugged in
    const char* hint;
};

void PrintTo(const HintCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayAgainHintGLTest : public GameTestContext {
protected:
    // The constructor runs before SetUp, so startSettings already holds the binding when
    // GameTestContext::SetUp begins.
    explicit PlayAgainHintGLTest(const std::string& keys = "")
    {
        StdoutCapture quiet;
        loadSettings(files.write("settings.ini", "[keys]\n" + keys));
        startSettings = settings;
    }

    void SetUp() override
    {
        GameTestContext::SetUp();
        // The game's gamepad takes ownership; the raw pointer kept in pad is valid only as long as
        // that source stays in place.
        auto fed = std::make_unique<FedGamepad>();
        pad = fed.get();
        game.gamepad->source = std::move(fed);
    }

    void plugIn() { pad->reading = PadReading{0, "Test Pad", {}}; }

    void lose()
    {
        // Zero health alone decides nothing here: the frame that follows lets the world mark the
        // game lost.
        game.player->health = 0;
        frame(frameTime, {}, false);
        ASSERT_TRUE(game.world->lost);
    }

    ScratchDirectory files;
    FedGamepad* pad = nullptr;
};

class PlayAgainHintCaseGLTest : public PlayAgainHintGLTest, public ::testing::WithParamInterface<HintCase> {
protected:
    PlayAgainHintCaseGLTest() : PlayAgainHintGLTest(GetParam().keys) {}
};

TEST_P(PlayAgainHintCaseGLTest, NamesTheKeyAndThePadsButton)
{
    // Plugged in before lose(), so that the frame run there already reads the pad.
    if (GetParam().pad) {
        plugIn();
    }
    lose();
    EXPECT_EQ(game.hud->playAgainText, GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PlayAgainHintCaseGLTest,
    ::testing::Values(HintCase{"DefaultKeys", "", false, "Enter: play again"},
                      HintCase{"PlayAgainOnR", "play_again = R\n", false, "R: play again"},
                      HintCase{"PlayAgainOnTheKeypadsEnter", "play_again = kp_enter\n", false,
                               "Keypad Enter: play again"},
                      HintCase{"WithAPad", "", true, "Enter / A: play again"},
                      HintCase{"PlayAgainOnRWithAPad", "play_again = r\n", true, "R / A: play again"}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

TEST_F(PlayAgainHintGLTest, FollowsThePadInAndOut)
{
    lose();
    EXPECT_EQ(game.hud->playAgainText, "Enter: play again");
    StdoutCapture quiet;
    plugIn();
    frame(frameTime, {}, false);
    EXPECT_EQ(game.hud->playAgainText, "Enter / A: play again");
    // An empty reading stands for no pad, so the next frame drops " / A" from the hint.
    pad->reading.reset();
    frame(frameTime, {}, false);
    EXPECT_EQ(game.hud->playAgainText, "Enter: play again");
}

} // namespace
