#include "app/Game.h"
#include "app/GameClock.h"
#include "app/Settings.h"
#include "input/Gamepad.h"
#include "input/Input.h"
#include "input/GamepadMappings.h"
#include "audio/GameSounds.h"
#include "support/FedGamepad.h"
#include "support/GameTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// A gamepad in the whole game. No virtual input device can be made here, so the game reads a pad
// that the test holds: its sticks swim and turn the fish, its buttons boost, pause, mute and play
// again, only while the window has the focus, and plugging it in or pulling it out is told (and
// pulling it out pauses).

namespace {

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

class GamepadGLTest : public GameTestContext {
protected:
    void SetUp() override
    {
        GameTestContext::SetUp();
        auto fed = std::make_unique<FedGamepad>();
        pad = fed.get();
        game.gamepad->source = std::move(fed);
        onFocus(window(), GLFW_TRUE);  // what the window manager does for a new window
        plugIn();
    }

    void plugIn() { pad->reading = PadReading{0, "Test Pad", {}}; }
    PadState& state() { return pad->reading->state; }

    void stick(int xAxis, glm::vec2 lean)
    {
        state().axes[xAxis] = lean.x;
        state().axes[xAxis + 1] = lean.y;
    }

    // A button pressed for a frame and let go in the next.
    void tap(int button)
    {
        state().buttons[button] = GLFW_PRESS;
        frame(frameTime, {}, false);
        state().buttons[button] = GLFW_RELEASE;
        frame(frameTime, {}, false);
    }

    void play(float seconds, const HeldKeys& keys = {})
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            frame(frameTime, keys, false);
        }
    }

    void lose()
    {
        game.player->health = 0;
        frame(frameTime, {}, false);
        ASSERT_TRUE(game.world->lost);
    }

    FedGamepad* pad = nullptr;
};

TEST_F(GamepadGLTest, TheLeftStickSwimsInItsDirectionPastTheDeadZone)
{
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.15f, -0.12f});
    play(1.0f);
    EXPECT_LT(glm::distance(game.player->position(), fishStart), 0.01f) << "a stick resting off centre";

    // GLFW's stick points y down: pushed away from the player is -1, forward.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    play(0.5f);
    glm::vec3 moved = game.player->position() - fishStart;
    EXPECT_NEAR(moved.z, -10.0f, 0.5f) << "full tilt: the keys' 20 units a second";
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);

    const glm::vec3 before = game.player->position();
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.6f, 0.0f});
    play(0.5f);
    moved = game.player->position() - before;
    EXPECT_NEAR(moved.x, 5.0f, 0.3f) << "half of the lean past the dead zone: half the speed, to the right";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);

    const glm::vec3 beforeKeys = game.player->position();
    play(0.5f, {.back = true});
    EXPECT_NEAR((game.player->position() - beforeKeys).z, 10.0f, 0.5f) << "a key held goes before the stick";
}

TEST_F(GamepadGLTest, TheRightStickTurnsTheFishButNotWhilePaused)
{
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    play(0.5f);
    EXPECT_NEAR(game.player->yaw, -90.0f + 75.0f, 1.0f) << "150 degrees a second to the right";
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {0.0f, -0.6f});
    play(0.5f);
    EXPECT_NEAR(game.player->pitch, 0.5f * 150.0f * 0.5f, 1.0f) << "half of the lean past the dead zone, up";
    EXPECT_NEAR(game.player->yaw, -15.0f, 1.0f);

    const float yaw = game.player->yaw;
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(game.clock->paused);
    play(0.5f);
    EXPECT_NEAR(game.player->yaw, yaw + 150.0f * frameTime, 0.01f) << "only the frame Start went down in";
}

// The mouse's sensitivity is the mouse's; the inverted vertical is the player's, on the stick too.
TEST_F(GamepadGLTest, TheRightStickKeepsItsRateWhateverTheMouseSensitivityAndFollowsTheInvertedVertical)
{
    game.player->turnScale = 3.0f;
    game.player->invertVertical = true;
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    play(0.5f);
    EXPECT_NEAR(game.player->yaw, -90.0f + 75.0f, 1.0f) << "150 degrees a second to the right";
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {0.0f, -0.6f});
    play(0.5f);
    EXPECT_NEAR(game.player->pitch, -0.5f * 150.0f * 0.5f, 1.0f) << "pushed away: down";
}

TEST_F(GamepadGLTest, ButtonsBoostPauseMuteAndPlayAgain)
{
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.player->boostStarted) << "A";
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    play(1.1f);
    state().axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 0.8f;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.player->boostStarted) << "the right trigger";
    state().axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, 0.0f});

    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(game.clock->paused);
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(game.clock->paused);

    ASSERT_NE(game.sounds, nullptr);
    tap(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_TRUE(game.sounds->muted);
    tap(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_FALSE(game.sounds->muted);

    lose();
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(game.world->lost) << "A on the end screen: a new game";
    EXPECT_EQ(game.player->health, 3);
    EXPECT_LT(glm::distance(game.player->position(), fishStart), 0.01f);
}

// A is the boost too: a player boosting as the game is lost must see the end screen when letting go.
TEST_F(GamepadGLTest, AHeldThroughTheDecisionDoesNotPlayAgainButAFreshPressDoes)
{
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    frame(frameTime, {}, false);
    ASSERT_TRUE(game.player->boostStarted);
    lose();
    play(0.5f);
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.world->lost) << "the boost's A let go of: still the end screen";
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(game.world->lost) << "pressed once decided: a new game";
}

TEST_F(GamepadGLTest, NothingButItsPluggingCountsWhileTheWindowHasNoFocus)
{
    onFocus(window(), GLFW_FALSE);
    ASSERT_TRUE(game.clock->paused);
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(game.clock->paused) << "Start does not end a pause the lost focus began";

    setPaused(window(), false);  // as for a window that never had the focus
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    tap(GLFW_GAMEPAD_BUTTON_BACK);
    play(0.5f);
    EXPECT_LT(glm::distance(game.player->position(), fishStart), 0.01f) << "the left stick swims not";
    EXPECT_EQ(game.player->yaw, -90.0f) << "the right stick turns not";
    ASSERT_NE(game.sounds, nullptr);
    EXPECT_FALSE(game.sounds->muted) << "Back mutes not";

    StdoutCapture capture;
    pad->reading.reset();
    frame(frameTime, {}, false);
    plugIn();
    frame(frameTime, {}, false);
    EXPECT_EQ(capture.text(), "Gamepad disconnected: Test Pad\nGamepad connected: Test Pad\n");

    setPaused(window(), false);
    onFocus(window(), GLFW_TRUE);
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    play(0.5f);
    EXPECT_GT(glm::distance(game.player->position(), fishStart), 5.0f) << "with the focus back, it swims";
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(game.clock->paused) << "and Start pauses";
}

TEST_F(GamepadGLTest, PluggingInAndPullingOutIsToldAndPullingOutPauses)
{
    StdoutCapture capture;
    frame(frameTime, {}, false);
    EXPECT_FALSE(game.clock->paused);
    pad->reading.reset();
    frame(frameTime, {}, false);
    EXPECT_EQ(capture.text(), "Gamepad connected: Test Pad\nGamepad disconnected: Test Pad\n");
    EXPECT_TRUE(game.clock->paused);

    setPaused(window(), false);
    plugIn();
    frame(frameTime, {}, false);
    EXPECT_FALSE(game.clock->paused) << "plugging in pauses nothing";
    pad->reading->id = 1;
    pad->reading->name = "Other Pad";
    frame(frameTime, {}, false);
    EXPECT_NE(capture.text().find("Gamepad disconnected: Test Pad\nGamepad connected: Other Pad\n"), std::string::npos)
        << capture.text();
}

// GLFW takes a player's mappings; a line it cannot take is told in one line, and the rest is kept.
TEST_F(GamepadGLTest, MappingsFileLinesGlfwTurnsAwayAreToldInOneLine)
{
    ScratchDirectory files;
    const std::string good = "030000005e0400008e02000014010000,Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
                             "leftx:a0,lefty:a1,rightx:a3,righty:a4,platform:Linux,\n";
    const std::string goodFile = files.write("good.txt", "# my pads\n\n" + good);
    const std::string badFile =
        files.write("bad.txt", good + "0300,Short Guid,a:b0,platform:Linux,\n030000005e0400008e02000014010000,No Buttons\n");
    StdoutCapture capture;
    addGamepadMappings(goodFile);
    EXPECT_EQ(capture.text(), "");
    addGamepadMappings(files.path() / "missing.txt");
    EXPECT_EQ(capture.text(), "") << "no file, no mappings, nothing to tell";
    addGamepadMappings(badFile);
    EXPECT_EQ(capture.text(), "ERROR: GLFW turned away 2 line(s) of the gamepad mappings in '" + badFile + "'\n");
    addGamepadMappings(files.path());
    EXPECT_NE(capture.text().find("ERROR: Failed to read the gamepad mappings in '" + files.path().string() + "'"),
              std::string::npos)
        << capture.text();
    StdoutCapture glfwErrors;
    glfwGetKey(window(), GLFW_KEY_LAST + 1);
    EXPECT_NE(glfwErrors.text().find("GLFW error"), std::string::npos) << "GLFW's own errors are printed again";
}

struct DeadZoneCase {
    const char* name;
    const char* settingsFile;
    float deadZone;  // the one the file gives
};

void PrintTo(const DeadZoneCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dead zone from the settings file to the game's pad, loaded as the game loads it at start.
class GamepadDeadZoneGLTest : public GamepadGLTest, public ::testing::WithParamInterface<DeadZoneCase> {
protected:
    GamepadDeadZoneGLTest()
    {
        StdoutCapture quiet;
        loadSettings(files.write("settings.ini", GetParam().settingsFile));
        startSettings = settings;
    }

    ScratchDirectory files;
};

TEST_P(GamepadDeadZoneGLTest, ALeanSwimsByHowFarItIsPastTheDeadZoneOfTheSettings)
{
    constexpr float lean = 0.3f;
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -lean});
    play(0.5f);
    const float deadZone = GetParam().deadZone;
    const float share = lean > deadZone ? (lean - deadZone) / (1.0f - deadZone) : 0.0f;
    EXPECT_NEAR(glm::distance(game.player->position(), fishStart), 0.5f * 20.0f * share, 0.1f);
}

// A lean of 0.3 lies between the dead zones.
INSTANTIATE_TEST_SUITE_P(Settings, GamepadDeadZoneGLTest,
                         ::testing::Values(DeadZoneCase{"Default", "", 0.2f},
                                           DeadZoneCase{"Narrower", "[gamepad]\ndead_zone = 0.1\n", 0.1f},
                                           DeadZoneCase{"Wider", "[gamepad]\ndead_zone = 0.35\n", 0.35f}),
                         [](const ::testing::TestParamInfo<DeadZoneCase>& info) { return info.param.name; });

} // namespace
