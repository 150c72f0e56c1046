#include "menu/Rebinding.h"

#include "input/KeyNames.h"
#include "menu/ActionLabels.h"

#include <GLFW/glfw3.h>

#include <initializer_list>
#include <string_view>

namespace {

// The words one after another (GCC 12 takes a chain of string additions for overlapping copies).
std::string joined(std::initializer_list<std::string_view> words)
{
    std::string text;
    for (const std::string_view word : words) {
        text.append(word);
    }
    return text;
}

SettingChange keyEntry(Action action, int key)
{
    return {"keys", KeyBindings::entryOf(action), keyNameOf(key)};
}

SettingChange padEntry(Action action, std::optional<Control> control)
{
    return {"gamepad", PadBindings::entryOf(action), PadBindings::nameOf(control)};
}

Action choosableAction(std::size_t index)
{
    return static_cast<Action>(index);
}

// Boost counts only in play and Play again only once the game is decided: one button serves both.
bool mayShare(Action first, Action second)
{
    return (first == Action::Boost && second == Action::PlayAgain) ||
           (first == Action::PlayAgain && second == Action::Boost);
}

Rebinding bindKey(Rebinding result, Action action, int key)
{
    const std::string label = actionLabelOf(action);
    const int before = result.keys.keyOf(action);
    if (key == GLFW_KEY_ESCAPE) {
        result.note = joined({"Escape always quits: ", label, " keeps ", keyLabelOf(before), "."});
        return result;
    }
    if (key == before) {
        result.note = joined({label, " keeps ", keyLabelOf(key), "."});
        return result;
    }
    result.note = joined({keyLabelOf(key), " is now ", label, "'s."});
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        const Action other = choosableAction(i);
        if (other != action && result.keys.keyOf(other) == key) {
            result.keys.set(other, before);
            result.changes.push_back(keyEntry(other, before));
            result.note += joined({" ", actionLabelOf(other), " takes ", keyLabelOf(before), " instead."});
        }
    }
    result.keys.set(action, key);
    result.changes.push_back(keyEntry(action, key));
    return result;
}

std::string padLabelOf(std::optional<Control> control)
{
    return control ? PadBindings::labelOf(*control) : "no button";
}

Rebinding bindPad(Rebinding result, Action action, Control control)
{
    const std::string label = actionLabelOf(action);
    const std::optional<Control> before = result.pad.controlOf(action);
    if (before == control) {
        result.note = joined({label, " keeps ", padLabelOf(control), "."});
        return result;
    }
    result.note = joined({padLabelOf(control), " is now ", label, "'s."});
    for (const Action other : result.pad.actionsOf(control)) {
        if (other != action && !mayShare(action, other)) {
            result.pad.set(other, before);
            result.changes.push_back(padEntry(other, before));
            result.note += joined({" ", actionLabelOf(other), " takes ", padLabelOf(before), " instead."});
        }
    }
    result.pad.set(action, control);
    result.changes.push_back(padEntry(action, control));
    return result;
}

} // namespace

Rebinding Rebinding::bind(const KeyBindings& keys, const PadBindings& pad, Action action, Control control)
{
    Rebinding result{keys, pad, {}, {}};
    if (control.device == Control::Device::Key) {
        return bindKey(std::move(result), action, control.code);
    }
    return bindPad(std::move(result), action, control);
}

Rebinding Rebinding::defaults()
{
    Rebinding result{KeyBindings(), PadBindings(), {}, "Every key and pad button is back to its default."};
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        const Action action = choosableAction(i);
        result.changes.push_back(keyEntry(action, result.keys.keyOf(action)));
        result.changes.push_back(padEntry(action, result.pad.controlOf(action)));
    }
    return result;
}
