/*
 * Checks how a settings file's [gamepad] section becomes a mapping between actions and pad
 * controls. The mapping is read in both directions, from action to control and from control to its
 * actions, and the table-driven test requires the two to agree after every read. Refused entries
 * are checked through the exact lines they print and the control the action ends up with. The
 * remaining tests cover the right trigger's special role, changes made in code, files that cannot
 * be read, and the names and labels of controls.
 */
#include "input/PadBindings.h"

#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Pad controls of one's own: the [gamepad] section names a control for each action as [keys] names
// a key; a name that is no control, or a control some other action already has, costs one line and
// that action keeps its default. Boost and play again may share one.

namespace {

using Actions = std::vector<Action>;

constexpr Control button(int code)
{
    return {Control::Device::PadButton, code};
}

// The device is part of the control because GLFW numbers buttons and axes separately: the right
// trigger's axis and the right bumper's button are both 5.
constexpr Control trigger(int axis)
{
    return {Control::Device::PadTrigger, axis};
}

const Control a = button(GLFW_GAMEPAD_BUTTON_A);
const Control x = button(GLFW_GAMEPAD_BUTTON_X);
const Control y = button(GLFW_GAMEPAD_BUTTON_Y);
const Control start = button(GLFW_GAMEPAD_BUTTON_START);
const Control back = button(GLFW_GAMEPAD_BUTTON_BACK);
const Control rightTrigger = trigger(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER);

// The directory lives only for this call; the bindings are read before it is destroyed.
PadBindings readFile(const std::string& text)
{
    const ScratchDirectory files;
    return PadBindings::read(files.write("settings.ini", text));
}

struct PadCase {
    const char* name;
    std::string section;                             // the lines under [gamepad]
    // An action mapped to nullopt must end up with no control, which is different from an action
    // left out of the map.
    std::map<Action, std::optional<Control>> pads;   // the actions whose control is not the default
    // Compared as a whole, so the order of the lines counts and an empty text means that nothing
    // may be printed.
    std::string printed;                             // every line
};

void PrintTo(const PadCase& pad, std::ostream* out)
{
    *out << pad.name;
}

class PadBindingsTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadBindingsTest, GivesEachActionItsControlOrItsDefault)
{
    StdoutCapture capture;
    // Each case starts with an entry that is no action, so dead_zone must neither change a binding
    // nor print a line.
    const PadBindings bindings = readFile("[gamepad]\ndead_zone = 0.3\n" + GetParam().section);
    EXPECT_EQ(capture.text(), GetParam().printed);
    // Walks all actions and not just the changed ones, so an entry that disturbs some other action
    // is caught too.
    for (size_t i = 0; i < actionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const auto changed = GetParam().pads.find(action);
        const std::optional<Control> expected =
            changed != GetParam().pads.end() ? changed->second : PadBindings::defaultControlOf(action);
        EXPECT_EQ(bindings.controlOf(action), expected) << PadBindings::entryOf(action);
        if (expected) {
            const Actions actions = bindings.actionsOf(*expected);
            // The way back from the control must include the action; it may include another one,
            // as Boost and PlayAgain can share.
            EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << PadBindings::entryOf(action);
        }
    }
    for (const Control control : PadBindings::everyControl()) {
        const Actions actions = bindings.actionsOf(control);
        // The one pair allowed on a single control, and it is expected in this order.
        const bool shared = actions == Actions{Action::Boost, Action::PlayAgain};
        EXPECT_TRUE(actions.size() <= 1 || shared) << "one action per control: " << PadBindings::nameOf(control);
    }
}

// Names each case after the rule it shows. The longest chain is TakenBackToADefaultThatIsTaken:
// pause asks for A, which boost has, and goes back to START; mute had asked for START, so it now
// loses that and goes back to BACK, and both end on their defaults with two lines printed. In
// NoneLeavesAnActionWithout, ghost is not in the map because its default is already no control.
// SwappedControlsAreNoClash shows that a default is free once its own action has moved away.
INSTANTIATE_TEST_SUITE_P(
    Sections, PadBindingsTest,
    ::testing::Values(
        PadCase{"None", "", {}, ""},
        PadCase{"ControlsOfOnesOwn",
                "boost = X\npause = y\nMute = Dpad_Left\nghost = LEFT_TRIGGER\nhud = guide\nbloom = right_thumb\n",
                {{Action::Boost, x},
                 {Action::Pause, y},
                 {Action::Mute, button(GLFW_GAMEPAD_BUTTON_DPAD_LEFT)},
                 {Action::BestRun, trigger(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER)},
                 {Action::Hud, button(GLFW_GAMEPAD_BUTTON_GUIDE)},
                 {Action::Bloom, button(GLFW_GAMEPAD_BUTTON_RIGHT_THUMB)}},
                ""},
        PadCase{"NoneLeavesAnActionWithout", "boost = NONE\nmute = none\nghost = None\n",
                {{Action::Boost, std::nullopt}, {Action::Mute, std::nullopt}}, ""},
        PadCase{"SwappedControlsAreNoClash", "pause = BACK\nmute = START\n",
                {{Action::Pause, back}, {Action::Mute, start}}, ""},
        PadCase{"BoostAndPlayAgainShareOne", "boost = X\nplay_again = X\n",
                {{Action::Boost, x}, {Action::PlayAgain, x}}, ""},
        PadCase{"BoostAndPlayAgainApart", "play_again = Y\n", {{Action::PlayAgain, y}}, ""},
        PadCase{"NoSuchControl", "pause = Z\nghost = DPAD\nhud = BUTTON_A\nbloom = LT\nmute =\n", {},
                "ERROR: [gamepad] pause = Z: no such control. Using START instead.\n"
                "ERROR: [gamepad] ghost = DPAD: no such control. Using NONE instead.\n"
                "ERROR: [gamepad] hud = BUTTON_A: no such control. Using NONE instead.\n"
                "ERROR: [gamepad] bloom = LT: no such control. Using NONE instead.\n"
                "ERROR: [gamepad] mute = : no such control. Using BACK instead.\n"},
        PadCase{"AnotherActionsDefault", "ghost = start\n", {},
                "ERROR: [gamepad] ghost = start: already the control of pause. Using NONE instead.\n"},
        PadCase{"TheSharedDefaultIsTakenToo", "hud = A\n", {},
                "ERROR: [gamepad] hud = A: already the control of boost. Using NONE instead.\n"},
        PadCase{"TwoEntriesOneControl", "ghost = X\nhud = X\n", {{Action::BestRun, x}},
                "ERROR: [gamepad] hud = X: already the control of ghost. Using NONE instead.\n"},
        PadCase{"ASharedControlIsNoThirdActions", "boost = Y\nplay_again = Y\nwireframe = Y\n",
                {{Action::Boost, y}, {Action::PlayAgain, y}},
                "ERROR: [gamepad] wireframe = Y: already the control of boost. Using NONE instead.\n"},
        PadCase{"TakenBackToADefaultThatIsTaken", "mute = START\npause = A\n", {},
                "ERROR: [gamepad] pause = A: already the control of boost. Using START instead.\n"
                "ERROR: [gamepad] mute = START: already the control of pause. Using BACK instead.\n"},
        PadCase{"TheRightTriggerIsNoOnesUntilGiven", "ghost = RIGHT_TRIGGER\n", {{Action::BestRun, rightTrigger}}, ""},
        PadCase{"QuittingIsNoEntryAndKeysAreNoControls", "quit = B\n[keys]\nforward = X\n", {}, ""},
        PadCase{"RepeatedEntryTakesTheFirst", "ghost = LB\nghost = RB\n",
                {{Action::BestRun, button(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER)}}, ""}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return info.param.name; });

TEST(PadBindingsExtrasTest, TheRightTriggerBoostsUnlessAnActionHasIt)
{
    const PadBindings defaults;
    // The trigger is an extra for Boost, whose own control is A, so both lead to it.
    EXPECT_EQ(defaults.actionsOf(rightTrigger), Actions{Action::Boost});
    EXPECT_EQ(defaults.actionsOf(a), (Actions{Action::Boost, Action::PlayAgain}));
    EXPECT_EQ(defaults.actionsOf(x), Actions{});

    // Keeps any lines these reads print out of the test output; its text is not checked.
    StdoutCapture quiet;
    EXPECT_EQ(readFile("[gamepad]\nboost = NONE\n").actionsOf(rightTrigger), Actions{Action::Boost})
        << "the boost without a control of its own";
    EXPECT_EQ(readFile("[gamepad]\nboost = RIGHT_TRIGGER\n").actionsOf(rightTrigger), Actions{Action::Boost});
    // Giving the trigger to another action removes the extra boost instead of sharing the control.
    EXPECT_EQ(readFile("[gamepad]\nmute = RIGHT_TRIGGER\n").actionsOf(rightTrigger), Actions{Action::Mute});
    EXPECT_EQ(readFile("[gamepad]\nplay_again = RIGHT_TRIGGER\n").actionsOf(rightTrigger), Actions{Action::PlayAgain});
}

TEST(PadBindingsExtrasTest, SetGivesAndTakesAControl)
{
    PadBindings bindings;
    bindings.set(Action::Boost, x);
    bindings.set(Action::Mute, std::nullopt);
    EXPECT_EQ(bindings.controlOf(Action::Boost), x);
    // A was shared, so moving Boost to X leaves PlayAgain there.
    EXPECT_EQ(bindings.actionsOf(a), Actions{Action::PlayAgain});
    EXPECT_EQ(bindings.actionsOf(back), Actions{});
    EXPECT_FALSE(bindings == PadBindings());
    bindings.set(Action::Boost, a);
    bindings.set(Action::Mute, back);
    // Putting the two defaults back makes the object equal to a new one, so equality depends on
    // the present bindings and not on earlier changes.
    EXPECT_TRUE(bindings == PadBindings());
}

TEST(PadBindingsFileTest, AFileThatCannotBeReadGivesTheDefaultsSilently)
{
    const ScratchDirectory files;
    StdoutCapture capture;
    EXPECT_TRUE(PadBindings::read((files.path() / "missing.ini").string()) == PadBindings());
    // Opening a directory as a file is a failure of another kind than a missing file, and must be
    // just as silent.
    EXPECT_TRUE(PadBindings::read(files.path().string()) == PadBindings()) << "a directory";
    EXPECT_EQ(capture.text(), "");
}

TEST(PadControlNamesTest, EveryControlHasANameThatReadsBackInAnyCaseAndALabel)
{
    for (const Control control : PadBindings::everyControl()) {
        const std::string name = PadBindings::nameOf(control);
        EXPECT_EQ(PadBindings::controlNamed(name), control) << name;
        std::string lower = name;
        // The parameter is an unsigned char because std::tolower is undefined for negative values
        // other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(PadBindings::controlNamed(lower), control) << lower;
    }
    EXPECT_EQ(PadBindings::nameOf(start), "START");
    EXPECT_EQ(PadBindings::nameOf(std::nullopt), "NONE");
    // NONE gives the same empty result as an unknown name. Reading a file still has to tell them
    // apart, since "boost = NONE" is accepted in silence while "pause = Z" prints an error.
    EXPECT_FALSE(PadBindings::controlNamed("NONE").has_value()) << "no control";
    // Near misses: surrounding spaces are not trimmed, and neither a part of a name nor a longer
    // form of it is accepted.
    for (const char* name : {"", " A", "A ", "AA", "DPAD", "BUTTON_A", "LT", "SELECT"}) {
        EXPECT_FALSE(PadBindings::controlNamed(name).has_value()) << "'" << name << "'";
    }

    // Labels are a second set of texts beside the names: the control named START in a file is
    // labelled "Start".
    const std::vector<std::pair<Control, std::string>> labels = {
        {a, "A"},
        {start, "Start"},
        {back, "Back"},
        {rightTrigger, "Right Trigger"},
        {button(GLFW_GAMEPAD_BUTTON_DPAD_UP), "D-pad Up"},
        {button(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER), "LB"},
    };
    for (const auto& [control, label] : labels) {
        EXPECT_EQ(PadBindings::labelOf(control), label);
    }
    EXPECT_EQ(PadBindings::labelOf(std::nullopt), "None");
}

} // namespace
