/*
 * Ties gamepad buttons and triggers to actions, starting from the defaults and laying a settings
 * file's entries over them. One table gives each control its settings name and its label, and both
 * name lookups and the list of controls come from it. Reading takes two steps: the entries are
 * applied one by one, then clashes between actions are settled once all of them are known. Lookup
 * from a control goes back through the array of actions, so no second map has to be kept in step.
 */
#include "input/PadBindings.h"

#include "input/BindingEntries.h"

#include "platform/Glfw.h"
#include <strings.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

struct NamedControl {
    Control control;
    const char* name;   // in the settings file
    const char* label;  // as the player is told of it
};

constexpr Control button(int code)
{
    return {Control::Device::PadButton, code};
}

// The device is part of the value because the codes overlap: in GLFW the left trigger's axis and
// the left bumper's button are both 4.
constexpr Control trigger(int axis)
{
    return {Control::Device::PadTrigger, axis};
}

// In the order of everyControl.
constexpr std::array<NamedControl, padControlCount> namedControls = {{
    {button(GLFW_GAMEPAD_BUTTON_A), "A", "A"},
    {button(GLFW_GAMEPAD_BUTTON_B), "B", "B"},
    {button(GLFW_GAMEPAD_BUTTON_X), "X", "X"},
    {button(GLFW_GAMEPAD_BUTTON_Y), "Y", "Y"},
    {button(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER), "LB", "LB"},
    {button(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER), "RB", "RB"},
    {button(GLFW_GAMEPAD_BUTTON_BACK), "BACK", "Back"},
    {button(GLFW_GAMEPAD_BUTTON_START), "START", "Start"},
    {button(GLFW_GAMEPAD_BUTTON_GUIDE), "GUIDE", "Guide"},
    {button(GLFW_GAMEPAD_BUTTON_LEFT_THUMB), "LEFT_THUMB", "Left Stick Press"},
    {button(GLFW_GAMEPAD_BUTTON_RIGHT_THUMB), "RIGHT_THUMB", "Right Stick Press"},
    {button(GLFW_GAMEPAD_BUTTON_DPAD_UP), "DPAD_UP", "D-pad Up"},
    {button(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT), "DPAD_RIGHT", "D-pad Right"},
    {button(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), "DPAD_DOWN", "D-pad Down"},
    {button(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), "DPAD_LEFT", "D-pad Left"},
    {trigger(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER), "LEFT_TRIGGER", "Left Trigger"},
    {trigger(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER), "RIGHT_TRIGGER", "Right Trigger"},
}};

// Derived from namedControls at compile time, so the two lists cannot differ in order or content.
constexpr std::array<Control, padControlCount> padControls = [] {
    std::array<Control, padControlCount> controls{};
    std::transform(namedControls.begin(), namedControls.end(), controls.begin(),
                   [](const NamedControl& named) { return named.control; });
    return controls;
}();

// Stops the build if a row of the table is out of place. GLFW's last button is 14, so the count
// must be 14 + 3 = 17: buttons 0 to 14 and two triggers.
static_assert([] {
    for (int code = 0; code <= GLFW_GAMEPAD_BUTTON_LAST; ++code) {
        if (padControls[static_cast<size_t>(code)] != button(code)) {
            return false;
        }
    }
    return padControlCount == GLFW_GAMEPAD_BUTTON_LAST + 3;
}(), "every button in GLFW's order, then the two triggers");

constexpr const char* noControlName = "NONE";
constexpr Control rightTrigger = trigger(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER);

// The lengths are compared first because a string_view need not end in a null, and because
// strncasecmp over the shorter length alone would take "DPAD" for "DPAD_UP".
bool sameName(std::string_view name, const char* known)
{
    return name.size() == std::strlen(known) && strncasecmp(name.data(), known, name.size()) == 0;
}

// The control must be one of the table's rows; a keyboard key has no row here.
const NamedControl& namedControlOf(Control control)
{
    const auto named = std::find_if(namedControls.begin(), namedControls.end(),
                                    [control](const NamedControl& n) { return n.control == control; });
    assert(named != namedControls.end());  // a pad's control
    return *named;
}

// The two actions that never count in the same state of the game.
bool mayShare(Action one, Action other)
{
    const auto either = [](Action a) { return a == Action::Boost || a == Action::PlayAgain; };
    return one != other && either(one) && either(other);
}

// Names the default along with the reason, as that is what the action falls back to; an action
// with no default is told as "NONE".
void reject(const BindingEntries& entries, const BindingEntries::Entry& entry, const std::string& why)
{
    entries.reject(entry, why, PadBindings::nameOf(PadBindings::defaultControlOf(entry.action)));
}

} // namespace

PadBindings::PadBindings()
{
    for (size_t action = 0; action < actionCount; ++action) {
        controls[action] = defaultControlOf(static_cast<Action>(action));
    }
}

std::optional<Control> PadBindings::defaultControlOf(Action action)
{
    switch (action) {
    case Action::Boost:
    case Action::PlayAgain: return button(GLFW_GAMEPAD_BUTTON_A);
    case Action::Pause: return button(GLFW_GAMEPAD_BUTTON_START);
    case Action::Mute: return button(GLFW_GAMEPAD_BUTTON_BACK);
    default: return std::nullopt;
    }
}

PadBindings PadBindings::read(const std::string& path)
{
    BindingEntries entries(path, "gamepad");
    PadBindings bindings;
    for (const BindingEntries::Entry& entry : entries.entries()) {
        const std::optional<Control> control = controlNamed(entry.written);
        // controlNamed gives none both for "NONE" and for an unknown word, so the word itself
        // decides: "none" in any letter case clears the action, anything else is refused and
        // leaves the default in place.
        if (!control && !sameName(entry.written, noControlName)) {
            reject(entries, entry, "no such control");
            continue;
        }
        bindings.set(entry.action, control);
        entries.keep(entry.action);
    }
    // Runs after the loop because an entry can clash with an action whose own entry comes later.
    // With Mute = START and Pause left at its default, both hold Start; Mute's entry is refused
    // and Mute goes back to Back.
    entries.settleClashes(
        [&bindings](Action one, Action other) {
            // Two actions without a control are equal too, but they do not clash, hence the test
            // for a control first.
            const std::optional<Control> control = bindings.controlOf(one);
            return control && control == bindings.controlOf(other) && !mayShare(one, other);
        },
        [&](const BindingEntries::Entry& loser, Action holder) {
            reject(entries, loser, std::string("already the control of ") + entryOf(holder));
            bindings.set(loser.action, defaultControlOf(loser.action));
        });
    return bindings;
}

std::vector<Action> PadBindings::actionsOf(Control control) const
{
    std::vector<Action> actions;
    for (size_t action = 0; action < actionCount; ++action) {
        if (controls[action] == control) {
            actions.push_back(static_cast<Action>(action));
        }
    }
    // The trigger's boost is a fallback and not stored in `controls`, so controlOf does not report
    // it. Once an action is bound to the right trigger, the list is not empty and that action
    // alone answers.
    if (control == rightTrigger && actions.empty()) {
        actions.push_back(Action::Boost);
    }
    return actions;
}

void PadBindings::set(Action action, std::optional<Control> control)
{
    assert(action != Action::Quit && (!control || control->device != Control::Device::Key));
    controls[static_cast<size_t>(action)] = control;
}

const std::array<Control, padControlCount>& PadBindings::everyControl()
{
    return padControls;
}

std::optional<Control> PadBindings::controlNamed(std::string_view name)
{
    const auto named = std::find_if(namedControls.begin(), namedControls.end(),
                                    [name](const NamedControl& n) { return sameName(name, n.name); });
    return named != namedControls.end() ? std::optional<Control>(named->control) : std::nullopt;
}

std::string PadBindings::nameOf(std::optional<Control> control)
{
    return control ? namedControlOf(*control).name : noControlName;
}

std::string PadBindings::labelOf(std::optional<Control> control)
{
    return control ? namedControlOf(*control).label : "None";
}
