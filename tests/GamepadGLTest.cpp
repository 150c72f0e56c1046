/*
 * Runs the whole game one frame at a time and rewrites the pad's reading between frames, then
 * checks the fish, the clock, the sounds, the world and the printed text. The base fixture puts
 * its own source into the game's gamepad and keeps a pointer to it; its helpers change that
 * reading or run frames. Fixtures built on it load a settings file before the game is set up, or
 * attach a menu that records what it is told. A stick or button keeps its value until a test
 * changes it, so the order of the steps within a test matters.
 */
#include "app/Game.h"
#include "app/GameClock.h"
#include "app/Settings.h"
#include "input/Gamepad.h"
#include "input/Input.h"
#include "input/GamepadMappings.h"
#include "input/PadMenu.h"
#include "audio/GameSounds.h"
#include "support/FedGamepad.h"
#include "support/GameTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

// A gamepad in the whole game. No virtual input device can be made here, so the game reads a pad
// that the test holds: its sticks swim and turn the fish, its buttons boost, pause, mute and play
// again, only while the window has the focus, and plugging it in or pulling it out is told (and
// pulling it out pauses). With the menu open, the pad navigates it.

namespace {

// A fixed step, so the frame count and the distances follow from the seconds: half a second is 30
// frames.
constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

class GamepadGLTest : public GameTestContext {
protected:
    // The base must run first, as it makes the game whose gamepad gets the new source, and the raw
    // pointer must be taken before the move empties the unique_ptr. No frame runs here, so the
    // game first notices the pad in a test's first frame.
    void SetUp() override
    {
        GameTestContext::SetUp();
        auto fed = std::make_unique<FedGamepad>();
        pad = fed.get();
        game.gamepad->source = std::move(fed);
        onFocus(window(), GLFW_TRUE);  // what the window manager does for a new window
        plugIn();
    }

    // Replaces the whole reading, so a stick or button set before a replug is gone and has to be
    // set again.
    void plugIn() { pad->reading = PadReading{0, "Test Pad", {}}; }
    // Only to be called while a pad is plugged in: after reading.reset() there is no state to
    // refer to.
    PadState& state() { return pad->reading->state; }

    // Takes the stick's x axis and relies on GLFW numbering its y axis next. The lean lasts until
    // the next call, and the game sees it only once a frame runs.
    void stick(int xAxis, glm::vec2 lean)
    {
        state().axes[xAxis] = lean.x;
        state().axes[xAxis + 1] = lean.y;
    }

    // A button pressed for a frame and let go in the next.
    void tap(int button)
    {
        state().buttons[button] = GLFW_PRESS;
        // Each half needs its own frame: the game reads the pad once a frame, so a press set and
        // cleared between two frames would go unseen.
        frame(frameTime, {}, false);
        state().buttons[button] = GLFW_RELEASE;
        frame(frameTime, {}, false);
    }

    void play(float seconds, const HeldKeys& keys = {})
    {
        // Rounded, not cut off: 0.5 s over 1/60 s may come out just under 30 in floats, and
        // cutting off would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            frame(frameTime, keys, false);
        }
    }

    // The loss is decided by the frame after the health reaches zero, not by the assignment. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void lose()
    {
        game.player->health = 0;
        frame(frameTime, {}, false);
        ASSERT_TRUE(game.world->lost);
    }

    // Not owned: the game's gamepad holds the source, so this is valid only as long as that source
    // stays in place.
    FedGamepad* pad = nullptr;
};

TEST_F(GamepadGLTest, TheLeftStickSwimsInItsDirectionPastTheDeadZone)
{
    // Both axes are off centre, but the lean's length is sqrt(0.15² + 0.12²) = 0.19, just inside
    // the default dead zone of 0.2.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.15f, -0.12f});
    play(1.0f);
    EXPECT_LT(glm::distance(game.player->position(), fishStart), 0.01f) << "a stick resting off centre";

    // GLFW's stick points y down: pushed away from the player is -1, forward.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    play(0.5f);
    glm::vec3 moved = game.player->position() - fishStart;
    EXPECT_NEAR(moved.z, -10.0f, 0.5f) << "full tilt: the keys' 20 units a second";
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);

    // Measured from here, as the fish has already swum. The lean counts as (0.6 - 0.2) / (1 - 0.2)
    // = 0.5, so half a second at 20 units a second gives 5 units.
    const glm::vec3 before = game.player->position();
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.6f, 0.0f});
    play(0.5f);
    moved = game.player->position() - before;
    EXPECT_NEAR(moved.x, 5.0f, 0.3f) << "half of the lean past the dead zone: half the speed, to the right";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);

    const glm::vec3 beforeKeys = game.player->position();
    // The stick still leans right while the key is held, so the two compete; backwards is +z,
    // against the -z of swimming forward.
    play(0.5f, {.back = true});
    EXPECT_NEAR((game.player->position() - beforeKeys).z, 10.0f, 0.5f) << "a key held goes before the stick";
}

TEST_F(GamepadGLTest, TheRightStickTurnsTheFishButNotWhilePaused)
{
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    play(0.5f);
    EXPECT_NEAR(game.player->yaw, -90.0f + 75.0f, 1.0f) << "150 degrees a second to the right";
    // Centres x as well, so the yaw must stay at the -15 degrees reached above while the pitch
    // climbs to 37.5.
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {0.0f, -0.6f});
    play(0.5f);
    EXPECT_NEAR(game.player->pitch, 0.5f * 150.0f * 0.5f, 1.0f) << "half of the lean past the dead zone, up";
    EXPECT_NEAR(game.player->yaw, -15.0f, 1.0f);

    const float yaw = game.player->yaw;
    // The stick stays at full tilt through the pause. The frame in which Start goes down still
    // turns the fish, by 150 / 60 = 2.5 degrees; the 31 frames after it must add nothing.
    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(game.clock->paused);
    play(0.5f);
    EXPECT_NEAR(game.player->yaw, yaw + 150.0f * frameTime, 0.01f) << "only the frame Start went down in";
}

// The mouse's sensitivity is the mouse's; the inverted vertical is the player's, on the stick too.
TEST_F(GamepadGLTest, TheRightStickKeepsItsRateWhateverTheMouseSensitivityAndFollowsTheInvertedVertical)
{
    // Applied to the stick, this scale would turn the fish by 225 degrees in half a second instead
    // of 75.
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
    // Stays leant until both boosts have been tried, so each is asked for by a fish that is
    // swimming.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.player->boostStarted) << "A";
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    play(1.1f);
    // A GLFW trigger runs from -1 at rest to 1 fully pulled, so 0.8 is well down, and letting go
    // means setting -1, not 0.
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
    // The tap begins after the loss was decided, so both its press and its release belong to the
    // end screen.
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
    // A stays down for 30 more frames on the end screen, so its release comes long after the
    // decision and still must not count.
    play(0.5f);
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.world->lost) << "the boost's A let go of: still the end screen";
    // Shows that the ignored release has not left the button dead: a full press and release from
    // here on does start a game.
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(game.world->lost) << "pressed once decided: a new game";
}

TEST_F(GamepadGLTest, NothingButItsPluggingCountsWhileTheWindowHasNoFocus)
{
    onFocus(window(), GLFW_FALSE);
    ASSERT_TRUE(game.clock->paused);
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(game.clock->paused) << "Start does not end a pause the lost focus began";

    // Without this the pause alone would keep the fish still and the checks below would prove
    // nothing about the focus.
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
    // The pad is away for one whole frame and back in the next, so each change is seen and told on
    // its own, still without focus.
    pad->reading.reset();
    frame(frameTime, {}, false);
    plugIn();
    frame(frameTime, {}, false);
    EXPECT_EQ(capture.text(), "Gamepad disconnected: Test Pad\nGamepad connected: Test Pad\n");

    // Cleared before the focus returns, so that a leftover pause cannot hold the fish. The stick
    // is leant anew below because plugIn() replaced the reading.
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
    // Starts before the first frame, which is where the pad from SetUp is first noticed and told.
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
    // Swaps pads between two frames with no empty reading in between. The game must still tell
    // both halves, naming the old pad from what it remembered, since the reading holds only the
    // new name.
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
    // The comment and the blank line must not count as lines turned away.
    const std::string goodFile = files.write("good.txt", "# my pads\n\n" + good);
    // Three lines, of which the first is good: only the short GUID and the line without any
    // mapping make up the count of 2.
    const std::string badFile =
        files.write("bad.txt", good + "0300,Short Guid,a:b0,platform:Linux,\n030000005e0400008e02000014010000,No Buttons\n");
    StdoutCapture capture;
    addGamepadMappings(goodFile);
    EXPECT_EQ(capture.text(), "");
    addGamepadMappings(files.path() / "missing.txt");
    EXPECT_EQ(capture.text(), "") << "no file, no mappings, nothing to tell";
    addGamepadMappings(badFile);
    EXPECT_EQ(capture.text(), "ERROR: GLFW turned away 2 line(s) of the gamepad mappings in '" + badFile + "'\n");
    // A directory exists but cannot be read as a file, so unlike the missing file it has to be
    // reported.
    addGamepadMappings(files.path());
    EXPECT_NE(capture.text().find("ERROR: Failed to read the gamepad mappings in '" + files.path().string() + "'"),
              std::string::npos)
        << capture.text();
    // The key lies past GLFW's last one, so GLFW raises an error. Its being printed shows that
    // loading mappings left error printing switched on.
    StdoutCapture glfwErrors;
    glfwGetKey(window(), GLFW_KEY_LAST + 1);
    EXPECT_NE(glfwErrors.text().find("GLFW error"), std::string::npos) << "GLFW's own errors are printed again";
}

struct DeadZoneCase {
    const char* name;
    // The text to write into the file, not a path; empty stands for a file that sets nothing.
    const char* settingsFile;
    float deadZone;  // the one the file gives
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then show the name instead of raw bytes.
void PrintTo(const DeadZoneCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dead zone from the settings file to the game's pad, loaded as the game loads it at start.
class GamepadDeadZoneGLTest : public GamepadGLTest, public ::testing::WithParamInterface<DeadZoneCase> {
protected:
    // Done in the constructor because GoogleTest runs it before SetUp(), so startSettings is
    // filled before the game is set up. The scratch directory is a member and so already exists
    // here.
    GamepadDeadZoneGLTest()
    {
        // Swallows what loading prints, until the constructor ends.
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
    // With a dead zone of 0.2 the share is 0.1 / 0.8 = 0.125, so 1.25 units in half a second; with
    // 0.1 it is 0.2 / 0.9, about 2.2 units; with 0.35 the fish stays put.
    const float share = lean > deadZone ? (lean - deadZone) / (1.0f - deadZone) : 0.0f;
    EXPECT_NEAR(glm::distance(game.player->position(), fishStart), 0.5f * 20.0f * share, 0.1f);
}

// A lean of 0.3 lies between the dead zones.
INSTANTIATE_TEST_SUITE_P(Settings, GamepadDeadZoneGLTest,
                         ::testing::Values(DeadZoneCase{"Default", "", 0.2f},
                                           DeadZoneCase{"Narrower", "[gamepad]\ndead_zone = 0.1\n", 0.1f},
                                           DeadZoneCase{"Wider", "[gamepad]\ndead_zone = 0.35\n", 0.35f}),
                         [](const ::testing::TestParamInfo<DeadZoneCase>& info) { return info.param.name; });

// The pad's controls of the settings file, loaded as the game loads them at start.
class GamepadBindingsGLTest : public GamepadGLTest {
protected:
    // Loads in the constructor for the same reason as the dead zone fixture: startSettings must be
    // filled before SetUp() runs.
    GamepadBindingsGLTest()
    {
        StdoutCapture quiet;
        loadSettings(
            files.write("settings.ini", "[gamepad]\nforward = DPAD_UP\nboost = X\npause = Y\nplay_again = NONE\n"));
        startSettings = settings;
    }

    ScratchDirectory files;
};

TEST_F(GamepadBindingsGLTest, TheControlsOfTheSettingsActInTheGame)
{
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_PRESS;
    play(0.5f);
    EXPECT_NEAR((game.player->position() - fishStart).z, -10.0f, 0.5f) << "the d-pad's up swims from its first frame";
    // Pressed while the d-pad is still held, so the boost comes to a fish already swimming.
    state().buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_PRESS;
    frame(frameTime, {}, false);
    EXPECT_TRUE(game.player->boostStarted) << "X";
    state().buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_RELEASE;
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_RELEASE;
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(game.clock->paused) << "Start, no longer the pause's";
    tap(GLFW_GAMEPAD_BUTTON_Y);
    EXPECT_TRUE(game.clock->paused) << "Y";
    EXPECT_EQ(playAgainHint(), "Enter: play again") << "play again has no pad control";
}

// The menu as the pad sees it: open, or waiting for a control, as the test says; and what it is told.
class FakeMenu : public PadMenu {
public:
    bool open() const override { return isOpen; }
    bool capturing() const override { return waiting; }
    void command(MenuCommand command) override { commands.push_back(command); }
    // One control ends the wait, so a test must set waiting again before each further capture.
    void captured(Control control) override
    {
        controls.push_back(control);
        waiting = false;
    }

    bool isOpen = false;
    bool waiting = false;
    std::vector<MenuCommand> commands;
    std::vector<Control> controls;  // captured
};

using Commands = std::vector<MenuCommand>;
using Controls = std::vector<Control>;

constexpr Control padButton(int code)
{
    return {Control::Device::PadButton, code};
}

class GamepadMenuGLTest : public GamepadGLTest {
protected:
    // The base comes first, as the gamepad it sets up is the one that is given the menu.
    void SetUp() override
    {
        GamepadGLTest::SetUp();
        game.gamepad->setMenu(&menu);
    }

    // The menu is a member of this class and is destroyed before the base's members, so the
    // gamepad must let go of it before the base tears down.
    void TearDown() override
    {
        game.gamepad->setMenu(nullptr);
        GamepadGLTest::TearDown();
    }

    // One half of a tap, for tests that open or close the menu between the press and the release.
    void press(int button, bool down)
    {
        state().buttons[button] = down ? GLFW_PRESS : GLFW_RELEASE;
        frame(frameTime, {}, false);
    }

    FakeMenu menu;
};

// The menu does not pause the game here: the sticks must leave the fish alone by themselves.
TEST_F(GamepadMenuGLTest, TheDpadAndTheLeftStickMoveTheMenuAndNotTheFish)
{
    menu.isOpen = true;
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = GLFW_PRESS;
    // 57 frames: the first one moves the menu, the repeats start after 0.4 s and follow every 0.12
    // s. A seventh move would be due at 1.0 s.
    play(0.95f);
    EXPECT_EQ(menu.commands, Commands(6, MenuCommand::Down)) << "at once, then 0.4, 0.52, 0.64, 0.76 and 0.88 s on";
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = GLFW_RELEASE;
    frame(frameTime, {}, false);

    menu.commands.clear();
    // The longer axis decides, so this gives one Right and no Up.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.9f, -0.3f});  // right, and a little forward
    frame(frameTime, {}, false);
    // A length of 0.18 is inside the dead zone, which ends the lean to the right and lets the next
    // one count as new.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.1f, 0.15f});  // resting off centre
    frame(frameTime, {}, false);
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {-0.2f, 0.7f});  // GLFW's y down: towards the player
    // Shorter than the 0.4 s before repeats begin, so this lean gives a single Down.
    play(0.3f);
    EXPECT_EQ(menu.commands, (Commands{MenuCommand::Right, MenuCommand::Down}));

    stick(GLFW_GAMEPAD_AXIS_RIGHT_X, {1.0f, 0.0f});
    play(0.5f);
    ASSERT_FALSE(game.clock->paused);
    EXPECT_LT(glm::distance(game.player->position(), fishStart), 0.01f) << "the left stick swims not";
    EXPECT_EQ(game.player->yaw, -90.0f) << "the right stick turns not";
}

TEST_F(GamepadMenuGLTest, ALeftStickHeldIntoTheMenuMovesItOnlyOnceBackInTheDeadZone)
{
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    play(0.2f);
    menu.isOpen = true;
    // Longer than the 0.4 s repeat delay, so neither a first move nor a repeat may come from a
    // lean begun before the menu opened.
    play(0.6f);
    EXPECT_EQ(menu.commands, Commands{}) << "still the swimmer's lean";
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, 0.0f});
    frame(frameTime, {}, false);
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, -1.0f});
    frame(frameTime, {}, false);
    EXPECT_EQ(menu.commands, Commands{MenuCommand::Up});
}

TEST_F(GamepadMenuGLTest, AChoosesAndBBacksOutWithoutBoostingOrPlayingAgain)
{
    menu.isOpen = true;
    state().buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    // Forward is held on the keys so that the fish swims, and only the open menu can be what stops
    // the boost.
    frame(frameTime, {.forward = true}, false);
    EXPECT_FALSE(game.player->boostStarted) << "A held while swimming on the keys";
    EXPECT_FALSE(input.actions.held(Action::Boost, GameState::Play));
    press(GLFW_GAMEPAD_BUTTON_A, false);
    tap(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(menu.commands, (Commands{MenuCommand::Choose, MenuCommand::Back}));

    // The menu is still open here, so A has both a choice and a new game to trigger, and only the
    // choice may happen.
    lose();
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_TRUE(game.world->lost) << "A in the menu on the end screen";
    EXPECT_EQ(menu.commands.back(), MenuCommand::Choose);
}

TEST_F(GamepadMenuGLTest, APressEndsOnlyOnTheSideOfTheMenuItBeganOn)
{
    lose();
    menu.isOpen = true;
    // Choose is sent as A goes down, so the release after closing has nothing left to do and must
    // not reach the end screen.
    press(GLFW_GAMEPAD_BUTTON_A, true);
    menu.isOpen = false;
    press(GLFW_GAMEPAD_BUTTON_A, false);
    EXPECT_TRUE(game.world->lost) << "A that chose in the menu, let go after it closed";

    press(GLFW_GAMEPAD_BUTTON_A, true);
    menu.isOpen = true;
    // The reverse case: the press came with the menu closed, so its release must neither choose
    // nor play again.
    press(GLFW_GAMEPAD_BUTTON_A, false);
    EXPECT_TRUE(game.world->lost) << "A pressed on the end screen, let go in the menu";
    EXPECT_EQ(menu.commands, Commands{MenuCommand::Choose}) << "only the press in the menu";

    press(GLFW_GAMEPAD_BUTTON_START, true);
    menu.isOpen = false;
    press(GLFW_GAMEPAD_BUTTON_START, false);
    EXPECT_FALSE(game.clock->paused) << "Start pressed in the menu, let go after it closed";

    // A whole tap on one side, to show that the split presses above left no button stuck.
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(game.world->lost) << "with the menu closed, A plays again";
}

TEST_F(GamepadMenuGLTest, StartStillResumesAndTheOtherButtonsStillAct)
{
    // Paused before the menu opens, so that Start has a pause to end once it is open.
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(game.clock->paused);
    menu.isOpen = true;
    ASSERT_NE(game.sounds, nullptr);
    tap(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_TRUE(game.sounds->muted) << "Back";
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(game.clock->paused) << "Start resumes";
    // The pad's Back button mutes and is not the menu's Back command, which B sends.
    EXPECT_EQ(menu.commands, Commands{});
}

TEST_F(GamepadMenuGLTest, WhileCapturingTheNextButtonOrTriggerIsTheMenusAlone)
{
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(game.clock->paused);
    menu.isOpen = true;
    menu.waiting = true;
    // The press is captured and ends the wait, so the release falls in a frame that no longer
    // captures, and must be ignored all the same.
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(game.clock->paused) << "Start captured resumes not, neither going down nor up";

    menu.waiting = true;
    tap(GLFW_GAMEPAD_BUTTON_A);
    menu.waiting = true;
    state().axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    frame(frameTime, {}, false);
    EXPECT_FALSE(input.actions.held(Action::Boost, GameState::Play)) << "the right trigger";
    state().axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    frame(frameTime, {}, false);

    menu.waiting = true;
    // Leaning a stick does not end the wait: it is missing from the captured controls below, and
    // the d-pad pressed after it is taken instead.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {1.0f, 0.0f});
    frame(frameTime, {}, false);
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = GLFW_PRESS;
    // Held past the 0.4 s repeat delay, so a captured button that began to repeat would show up as
    // a command.
    play(0.6f);
    EXPECT_EQ(menu.controls, (Controls{padButton(GLFW_GAMEPAD_BUTTON_START), padButton(GLFW_GAMEPAD_BUTTON_A),
                                       {Control::Device::PadTrigger, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER},
                                       padButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN)}));
    EXPECT_EQ(menu.commands, Commands{}) << "no Choose; the captured d-pad and the stick leant meanwhile move not";

    // Stick and d-pad both go back to rest for a frame, so the tap after it is a fresh press and
    // gives exactly one Down.
    stick(GLFW_GAMEPAD_AXIS_LEFT_X, {0.0f, 0.0f});
    state().buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = GLFW_RELEASE;
    frame(frameTime, {}, false);
    tap(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.commands, Commands{MenuCommand::Down}) << "done capturing, the d-pad moves again";
}

} // namespace
