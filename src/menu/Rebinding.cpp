/*
 * Works out what a key or pad button choice does to the bindings and returns it as one value: the
 * new bindings, the settings entries to write and a translated note. bind copies the bindings it
 * is given and passes the copy to bindKey or bindPad, so the caller's own stay as they were. A
 * refused or repeated choice comes back with a note but no changes. Otherwise actions that lose
 * the control are entered first and the chosen action last.
 */
#include "menu/Rebinding.h"

#include "input/ControlLabels.h"
#include "input/KeyNames.h"
#include "language/Translation.h"
#include "menu/ActionLabels.h"

#include "platform/Glfw.h"

namespace {

SettingChange keyEntry(Action action, int key)
{
    return {"keys", KeyBindings::entryOf(action), keyNameOf(key)};
}

SettingChange padEntry(Action action, std::optional<Control> control)
{
    // The optional goes to nameOf as it is, so an action without a button gets an entry too.
    return {"gamepad", PadBindings::entryOf(action), PadBindings::nameOf(control)};
}

Action choosableAction(std::size_t index)
{
    // Relies on the choosable actions having the values 0 to choosableActionCount - 1.
    return static_cast<Action>(index);
}

// Boost counts only in play and Play again only once the game is decided: one button serves both.
bool mayShare(Action first, Action second)
{
    // Both orders are tested because bindPad passes the action being bound first, whichever of the
    // two it is.
    return (first == Action::Boost && second == Action::PlayAgain) ||
           (first == Action::PlayAgain && second == Action::Boost);
}

Rebinding bindKey(Rebinding result, Action action, int key)
{
    const std::string label = actionLabelOf(action);
    // Read before anything is set, since a displaced action is given this key: with Boost on Space
    // and another action on W, binding W to Boost moves that action to Space.
    const int before = result.keys.keyOf(action);
    if (key == GLFW_KEY_ESCAPE) {
        // TRANSLATORS: an action, then its key: "Escape always quits: Boost keeps Space."
        result.note = printed(tr("Escape always quits: %s keeps %s."), label.c_str(), shownKeyLabel(before).c_str());
        return result;
    }
    if (key == before) {
        // TRANSLATORS: an action, then its key or pad button: "Boost keeps Space."
        result.note = printed(tr("%s keeps %s."), label.c_str(), shownKeyLabel(key).c_str());
        return result;
    }
    // TRANSLATORS: a key or pad button, then the action it now does: "Space is now Boost's." Then
    // perhaps "Play again takes Enter instead." for the action that had the key before.
    result.note = printed(tr("%s is now %s's."), shownKeyLabel(key).c_str(), label.c_str());
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        const Action other = choosableAction(i);
        if (other != action && result.keys.keyOf(other) == key) {
            result.keys.set(other, before);
            result.changes.push_back(keyEntry(other, before));
            result.note.append(" ").append(
                printed(tr("%s takes %s instead."), actionLabelOf(other), shownKeyLabel(before).c_str()));
        }
    }
    result.keys.set(action, key);
    result.changes.push_back(keyEntry(action, key));
    return result;
}

std::string padLabelOf(std::optional<Control> control)
{
    return control ? shownPadLabel(*control) : tr("no button");
}

Rebinding bindPad(Rebinding result, Action action, Control control)
{
    const std::string label = actionLabelOf(action);
    const std::optional<Control> before = result.pad.controlOf(action);
    if (before == control) {
        result.note = printed(tr("%s keeps %s."), label.c_str(), padLabelOf(control).c_str());
        return result;
    }
    result.note = printed(tr("%s is now %s's."), padLabelOf(control).c_str(), label.c_str());
    for (const Action other : result.pad.actionsOf(control)) {
        // A third action taking a button that Boost and Play again share displaces both, and both
        // get its old button. Binding Boost to Play again's button displaces neither.
        if (other != action && !mayShare(action, other)) {
            // If the chosen action had no button, before is empty and the displaced action is left
            // without one.
            result.pad.set(other, before);
            result.changes.push_back(padEntry(other, before));
            result.note.append(" ").append(
                printed(tr("%s takes %s instead."), actionLabelOf(other), padLabelOf(before).c_str()));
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
    Rebinding result{KeyBindings(), PadBindings(), {}, tr("Every key and pad button is back to its default.")};
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        const Action action = choosableAction(i);
        // Entries are made for every choosable action, even one already at its default, so the
        // result doesn't depend on the bindings in use.
        result.changes.push_back(keyEntry(action, result.keys.keyOf(action)));
        result.changes.push_back(padEntry(action, result.pad.controlOf(action)));
    }
    return result;
}
