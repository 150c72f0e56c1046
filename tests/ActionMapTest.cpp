/*
 * Drives ActionMap with scripted presses, releases, cancels and frame changes, passing in the game
 * state by hand, and compares the actions it reports. A control that goes down counts as held
 * until it goes up; release returns the actions to carry out now, while pressed and released keep
 * the frame's news until nextFrame. The tests build their own maps, so nothing carries over
 * between them, but within one test the calls form a single history and their order matters. The
 * later tests swap in other bindings and check behaviour and labels together.
 */
#include "input/ActionMap.h"

#include "support/ScratchDirectory.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

// The one map from keys and gamepad controls to the game's actions: what acts as a control goes
// up, what is held, in which states of the game, and what went down or up this frame.

namespace {

using Actions = std::vector<Action>;

constexpr Control key(int code)
{
    return {Control::Device::Key, code};
}

constexpr Control padButton(int code)
{
    return {Control::Device::PadButton, code};
}

// GLFW numbers this axis 5, which is also its number for the right bumper's button, so the device
// is what tells the two controls apart.
constexpr Control rightTrigger{Control::Device::PadTrigger, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER};

TEST(ActionMapTest, KeysActAsTheyGoUpOnceAndRepeatsDoNothing)
{
    ActionMap map;
    map.press(key(GLFW_KEY_P), GameState::Play);
    // GLFW repeats a key that stays down; the second press must not add a second action, so the
    // one release below still returns a single Pause.
    map.press(key(GLFW_KEY_P), GameState::Play);  // again while down
    EXPECT_EQ(map.release(key(GLFW_KEY_P), GameState::Play), Actions{Action::Pause});
    // The key is already up here, so this release has no press before it and still has to act.
    EXPECT_EQ(map.release(key(GLFW_KEY_P), GameState::Play), Actions{Action::Pause}) << "a lone release is a tap";
    map.press(key(GLFW_KEY_ESCAPE), GameState::Paused);
    EXPECT_EQ(map.release(key(GLFW_KEY_ESCAPE), GameState::Paused), Actions{Action::Quit});
    map.press(key(GLFW_KEY_Q), GameState::Play);
    EXPECT_EQ(map.release(key(GLFW_KEY_Q), GameState::Play), Actions{}) << "a key of no action";
    map.press(key(GLFW_KEY_W), GameState::Play);
    EXPECT_EQ(map.release(key(GLFW_KEY_W), GameState::Play), Actions{}) << "swimming is held, it acts on no release";
}

struct PlayAgainCase {
    const char* name;
    Control control;
};

// gtest finds this overload through the argument's namespace and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const PlayAgainCase& c, std::ostream* out)
{
    *out << c.name;
}

class ActionMapPlayAgainTest : public ::testing::TestWithParam<PlayAgainCase> {};

// Boosting or pressing play again as the game is decided must not start a new game at once.
TEST_P(ActionMapPlayAgainTest, OnlyAPressThatBeganOnceDecidedPlaysAgain)
{
    const Control control = GetParam().control;
    ActionMap map;
    // For the pad's A this press is also a boost, the control a player is likely to be holding
    // when the game is decided.
    map.press(control, GameState::Play);
    EXPECT_EQ(map.release(control, GameState::Decided), Actions{}) << "pressed in play, let go once decided";
    map.press(control, GameState::Paused);
    EXPECT_EQ(map.release(control, GameState::Decided), Actions{}) << "pressed while paused";
    map.press(control, GameState::Decided);
    EXPECT_EQ(map.release(control, GameState::Decided), Actions{Action::PlayAgain});
    // The mirror of the first check: the press began once decided, but the state at the release
    // counts as well, so both ends must be Decided.
    map.press(control, GameState::Decided);
    EXPECT_EQ(map.release(control, GameState::Play), Actions{}) << "the game no longer decided";
    EXPECT_EQ(map.release(control, GameState::Play), Actions{}) << "a tap in play";
    // Without a press there is no earlier state to compare, so a tap is judged by the state at its
    // release alone.
    EXPECT_EQ(map.release(control, GameState::Decided), Actions{Action::PlayAgain}) << "a tap once decided";
}

// The last argument names the instances, giving tests that end in /Enter, /KeypadEnter and /PadA.
// gtest needs these names unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Controls, ActionMapPlayAgainTest,
                         ::testing::Values(PlayAgainCase{"Enter", key(GLFW_KEY_ENTER)},
                                           PlayAgainCase{"KeypadEnter", key(GLFW_KEY_KP_ENTER)},
                                           PlayAgainCase{"PadA", padButton(GLFW_GAMEPAD_BUTTON_A)}),
                         [](const ::testing::TestParamInfo<PlayAgainCase>& info) { return info.param.name; });

// Unlike playing again, a held action ignores the state its press began in: what counts is the
// state passed to held.
TEST(ActionMapTest, HeldActionsCountInPlayWheneverTheirPressBegan)
{
    ActionMap map;
    map.press(key(GLFW_KEY_W), GameState::Paused);
    map.press(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Play);
    EXPECT_FALSE(map.held(Action::Forward, GameState::Paused));
    EXPECT_TRUE(map.held(Action::Forward, GameState::Play)) << "held from the pause into play";
    EXPECT_TRUE(map.held(Action::Boost, GameState::Play)) << "the pad's A";
    // The same button that has just counted as Boost is still down; the state decides which of its
    // two actions is held.
    EXPECT_FALSE(map.held(Action::PlayAgain, GameState::Play)) << "A plays again only once decided";
    EXPECT_FALSE(map.held(Action::Boost, GameState::Decided));
    EXPECT_FALSE(map.held(Action::Back, GameState::Play));
    map.release(key(GLFW_KEY_W), GameState::Play);
    EXPECT_FALSE(map.held(Action::Forward, GameState::Play));
    map.press(rightTrigger, GameState::Play);
    // Boost now has two controls down, A and the trigger, so letting go of one leaves it held.
    // Cancelling the other then ends it.
    map.release(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Play);
    EXPECT_TRUE(map.held(Action::Boost, GameState::Play)) << "the right trigger still holds it";
    map.cancel(rightTrigger);
    EXPECT_FALSE(map.held(Action::Boost, GameState::Play)) << "let go of";
}

TEST(ActionMapTest, AnActionOfTwoControlsActsAsTheLastGoesUp)
{
    ActionMap map;
    map.press(key(GLFW_KEY_ENTER), GameState::Decided);
    map.press(key(GLFW_KEY_R), GameState::Decided);
    EXPECT_EQ(map.release(key(GLFW_KEY_ENTER), GameState::Decided), Actions{}) << "R still holds it";
    EXPECT_EQ(map.release(key(GLFW_KEY_R), GameState::Decided), Actions{Action::PlayAgain});

    map.press(key(GLFW_KEY_M), GameState::Play);
    map.press(padButton(GLFW_GAMEPAD_BUTTON_BACK), GameState::Play);
    // Cancelling takes the button out of the count without acting, which leaves M as the last
    // control holding Mute, so M's release is the one that acts.
    map.cancel(padButton(GLFW_GAMEPAD_BUTTON_BACK));
    EXPECT_EQ(map.release(key(GLFW_KEY_M), GameState::Play), Actions{Action::Mute}) << "the key held on";

    map.press(padButton(GLFW_GAMEPAD_BUTTON_START), GameState::Play);
    map.cancel(padButton(GLFW_GAMEPAD_BUTTON_START));
    EXPECT_FALSE(map.released(Action::Pause)) << "let go of is no release";
}

TEST(ActionMapTest, WhatWentDownOrUpIsNewsForOneFrame)
{
    ActionMap map;
    map.press(key(GLFW_KEY_SPACE), GameState::Play);
    EXPECT_TRUE(map.pressed(Action::Boost));
    EXPECT_FALSE(map.released(Action::Boost));
    // Clears the news of the last frame but not what is down: Space still holds Boost, though it
    // is no longer newly pressed.
    map.nextFrame();
    EXPECT_FALSE(map.pressed(Action::Boost));
    EXPECT_TRUE(map.held(Action::Boost, GameState::Play));
    map.press(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Play);
    EXPECT_FALSE(map.pressed(Action::Boost)) << "a second control of a held action";
    // A serves two actions. Space already held Boost, so A brings no news for it, but PlayAgain
    // had nothing down and counts as pressed. No state is asked for here, so it shows even during
    // play.
    EXPECT_TRUE(map.pressed(Action::PlayAgain));
    map.release(key(GLFW_KEY_SPACE), GameState::Play);
    EXPECT_FALSE(map.released(Action::Boost)) << "A still holds it";
    map.release(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Play);
    EXPECT_TRUE(map.released(Action::Boost));
    EXPECT_TRUE(map.released(Action::PlayAgain));
    map.nextFrame();
    EXPECT_FALSE(map.released(Action::Boost));
    // No press came first, so this one call has to set both flags; code that looks at pressed
    // alone would otherwise miss the tap.
    map.release(key(GLFW_KEY_F5), GameState::Play);
    EXPECT_TRUE(map.pressed(Action::Hud) && map.released(Action::Hud)) << "a tap went down and up";
}

TEST(ActionMapTest, LabelsNameTheKeyAndWithThePadItsControls)
{
    const ActionMap defaults;
    // R plays again too, as the test of two controls shows, but the label names one key.
    EXPECT_EQ(defaults.labelOf(Action::PlayAgain, false), "Enter");
    EXPECT_EQ(defaults.labelOf(Action::PlayAgain, true), "Enter / A");
    EXPECT_EQ(defaults.labelOf(Action::Boost, true), "Space / A / Right Trigger");
    EXPECT_EQ(defaults.labelOf(Action::BestRun, true), "G") << "no button of the pad";

    const ScratchDirectory files;
    // Keys named in the settings replace the defaults, so "Enter" gives way to "Keypad Enter",
    // while the pad's part of the label stays at its default, Start.
    const ActionMap mine(
        KeyBindings::read(files.write("settings.ini", "[keys]\nplay_again = kp_enter\npause = left_shift\n")),
        PadBindings());
    EXPECT_EQ(mine.labelOf(Action::PlayAgain, false), "Keypad Enter");
    EXPECT_EQ(mine.labelOf(Action::Pause, true), "Left Shift / Start");
}

TEST(ActionMapTest, PadControlsOfOnesOwnDoTheirActionsAndNameThemInLabels)
{
    const Control x = padButton(GLFW_GAMEPAD_BUTTON_X);
    const Control y = padButton(GLFW_GAMEPAD_BUTTON_Y);
    const Control dpadUp = padButton(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    PadBindings pads;
    pads.set(Action::Boost, x);
    pads.set(Action::PlayAgain, y);
    pads.set(Action::Pause, dpadUp);
    // The trigger is Boost's second pad control by default. Giving it to BestRun takes it from
    // Boost, whose label below shrinks to "Space / X".
    pads.set(Action::BestRun, rightTrigger);
    // No value leaves Mute without a pad control: Back then does nothing and the label is the key
    // alone, "M".
    pads.set(Action::Mute, std::nullopt);
    KeyBindings keys;
    keys.set(Action::Pause, GLFW_KEY_TAB);
    ActionMap map(keys, pads);
    EXPECT_TRUE(map.keyBindings() == keys);
    EXPECT_TRUE(map.padBindings() == pads);

    map.press(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Play);
    EXPECT_FALSE(map.held(Action::Boost, GameState::Play)) << "A, no longer the boost's";
    EXPECT_EQ(map.release(padButton(GLFW_GAMEPAD_BUTTON_A), GameState::Decided), Actions{}) << "nor play again's";
    map.press(x, GameState::Play);
    EXPECT_TRUE(map.held(Action::Boost, GameState::Play));
    map.press(rightTrigger, GameState::Play);
    // The trigger is still down when X goes up, so Boost would stay held here if the trigger still
    // belonged to it.
    map.release(x, GameState::Play);
    EXPECT_FALSE(map.held(Action::Boost, GameState::Play)) << "the right trigger given to the ghost boosts no more";
    EXPECT_EQ(map.release(rightTrigger, GameState::Play), Actions{Action::BestRun});
    map.press(y, GameState::Decided);
    EXPECT_EQ(map.release(y, GameState::Decided), Actions{Action::PlayAgain});
    // Pause acts while paused as well as in play, so the same control can end the pause.
    EXPECT_EQ(map.release(dpadUp, GameState::Paused), Actions{Action::Pause});
    EXPECT_EQ(map.release(padButton(GLFW_GAMEPAD_BUTTON_START), GameState::Play), Actions{});
    EXPECT_EQ(map.release(padButton(GLFW_GAMEPAD_BUTTON_BACK), GameState::Play), Actions{}) << "mute has none";
    EXPECT_EQ(map.release(key(GLFW_KEY_TAB), GameState::Play), Actions{Action::Pause});

    EXPECT_EQ(map.labelOf(Action::Boost, true), "Space / X");
    EXPECT_EQ(map.labelOf(Action::PlayAgain, true), "Enter / Y");
    EXPECT_EQ(map.labelOf(Action::Pause, true), "Tab / D-pad Up");
    EXPECT_EQ(map.labelOf(Action::BestRun, true), "G / Right Trigger");
    EXPECT_EQ(map.labelOf(Action::Mute, true), "M");
}

// One button may serve both actions because they count in different states: Boost in Play,
// PlayAgain once Decided.
TEST(ActionMapTest, BoostAndPlayAgainSharingAControlCountEachInItsState)
{
    const Control lb = padButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    PadBindings pads;
    pads.set(Action::Boost, lb);
    pads.set(Action::PlayAgain, lb);
    ActionMap map(KeyBindings(), pads);
    map.press(lb, GameState::Play);
    EXPECT_TRUE(map.held(Action::Boost, GameState::Play));
    // LB went down in play, so its release cannot start a new game, just as with the default A
    // button.
    EXPECT_EQ(map.release(lb, GameState::Decided), Actions{}) << "the boost held into the decision";
    map.press(lb, GameState::Decided);
    EXPECT_FALSE(map.held(Action::Boost, GameState::Decided));
    EXPECT_EQ(map.release(lb, GameState::Decided), Actions{Action::PlayAgain});
    // The trigger was given to no other action here, so Boost keeps it beside LB.
    EXPECT_EQ(map.labelOf(Action::Boost, true), "Space / LB / Right Trigger");
    EXPECT_EQ(map.labelOf(Action::PlayAgain, true), "Enter / LB");
}

} // namespace
