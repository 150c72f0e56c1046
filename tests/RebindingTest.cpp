/*
 * Drives Rebinding::bind and Rebinding::defaults directly and compares the bindings, the settings
 * changes and the note that come back in one result. Most cases start from default-constructed
 * KeyBindings and PadBindings, so the expected values lean on those defaults: W and S for
 * swimming, Space for boost, Start and Back on the pad. A change to a default therefore changes
 * what these tests must expect. The small helpers build the control to bind and flatten the
 * changes into text.
 */
#include "menu/Rebinding.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Giving an action a key or a pad button on the Controls page: what the controls become, which
// settings entries keep them, and what the player reads.

namespace {

// Key and button codes are both plain ints, so the device tag is what tells bind which kind of
// control it was given.
Control key(int code)
{
    return {Control::Device::Key, code};
}

Control button(int code)
{
    return {Control::Device::PadButton, code};
}

// Keeps the order of the changes, so comparing with a list also checks the order in which they are
// reported.
std::vector<std::string> entries(const Rebinding& result)
{
    std::vector<std::string> lines;
    for (const SettingChange& change : result.changes) {
        lines.push_back("[" + change.section + "] " + change.key + " = " + change.value);
    }
    return lines;
}

TEST(RebindingTest, AFreeKeyIsTakenAndKept)
{
    const Rebinding result = Rebinding::bind(KeyBindings(), PadBindings(), Action::Forward, key(GLFW_KEY_UP));
    EXPECT_EQ(result.keys.keyOf(Action::Forward), GLFW_KEY_UP);
    EXPECT_EQ(entries(result), std::vector<std::string>{"[keys] forward = UP"});
    EXPECT_EQ(result.note, "Up is now Swim forward's.");
}

TEST(RebindingTest, AKeyAnotherActionHasIsSwappedAndBothAreKept)
{
    const Rebinding result = Rebinding::bind(KeyBindings(), PadBindings(), Action::Back, key(GLFW_KEY_W));
    EXPECT_EQ(result.keys.keyOf(Action::Back), GLFW_KEY_W);
    EXPECT_EQ(result.keys.keyOf(Action::Forward), GLFW_KEY_S);
    // Forward's line comes first although Back is the action being rebound.
    EXPECT_EQ(entries(result), (std::vector<std::string>{"[keys] forward = S", "[keys] back = W"}));
    EXPECT_EQ(result.note, "W is now Swim back's. Swim forward takes S instead.");
}

TEST(RebindingTest, EscapeAndTheKeyAlreadyThereChangeNothing)
{
    struct Case {
        int code;
        std::string note;
    };
    const std::vector<Case> cases = {
        {GLFW_KEY_ESCAPE, "Escape always quits: Boost keeps Space."},
        {GLFW_KEY_SPACE, "Boost keeps Space."},
    };
    for (const Case& c : cases) {
        const Rebinding result = Rebinding::bind(KeyBindings(), PadBindings(), Action::Boost, key(c.code));
        // Compares the whole set, so a key moved on any other action would show too.
        EXPECT_EQ(result.keys, KeyBindings());
        EXPECT_TRUE(result.changes.empty());
        EXPECT_EQ(result.note, c.note);
    }
}

TEST(RebindingTest, PadButtonsSwapButBoostAndPlayAgainMayShareOne)
{
    const Rebinding swapped =
        Rebinding::bind(KeyBindings(), PadBindings(), Action::Mute, button(GLFW_GAMEPAD_BUTTON_START));
    EXPECT_EQ(swapped.pad.controlOf(Action::Mute), button(GLFW_GAMEPAD_BUTTON_START));
    EXPECT_EQ(swapped.pad.controlOf(Action::Pause), button(GLFW_GAMEPAD_BUTTON_BACK));
    EXPECT_EQ(entries(swapped), (std::vector<std::string>{"[gamepad] pause = BACK", "[gamepad] mute = START"}));

    // Boost is moved to X beforehand so that Play again asks for a button already in use; only
    // play_again is then reported, as boost's entry stays the same.
    PadBindings boostOnX;
    boostOnX.set(Action::Boost, button(GLFW_GAMEPAD_BUTTON_X));
    const Rebinding shared = Rebinding::bind(KeyBindings(), boostOnX, Action::PlayAgain, button(GLFW_GAMEPAD_BUTTON_X));
    EXPECT_EQ(shared.pad.controlOf(Action::Boost), button(GLFW_GAMEPAD_BUTTON_X)) << "boost keeps it";
    EXPECT_EQ(shared.pad.controlOf(Action::PlayAgain), button(GLFW_GAMEPAD_BUTTON_X));
    EXPECT_EQ(entries(shared), std::vector<std::string>{"[gamepad] play_again = X"});

    // Ghost has no pad button by default, so the swap leaves Mute with none.
    const Rebinding unbound =
        Rebinding::bind(KeyBindings(), PadBindings(), Action::BestRun, button(GLFW_GAMEPAD_BUTTON_BACK));
    EXPECT_EQ(unbound.pad.controlOf(Action::Mute), std::nullopt) << "mute had Back, ghost had nothing to give";
    EXPECT_EQ(unbound.note, "Back is now Ghost of the best run's. Sound off and on takes no button instead.");
}

TEST(RebindingTest, DefaultsPutEveryEntryBack)
{
    const Rebinding result = Rebinding::defaults();
    EXPECT_EQ(result.keys, KeyBindings());
    EXPECT_EQ(result.pad, PadBindings());
    const std::vector<std::string> lines = entries(result);
    // One line in [keys] and one in [gamepad] for each choosable action; an action without a
    // button is still written, as NONE.
    EXPECT_EQ(lines.size(), 2 * choosableActionCount);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[keys] play_again = ENTER"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[gamepad] ghost = NONE"), lines.end());
}

} // namespace
