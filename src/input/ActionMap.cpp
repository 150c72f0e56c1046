/*
 * Turns controls going down and up into actions by keeping, for each action, a list of the
 * controls now holding it. A press lasts from the first entry in that list to the removal of the
 * last, so two controls on one action make a single press. The state it began in is stored beside
 * the list and weighed again when it ends. wentDown and wentUp gather the changes until nextFrame
 * clears them, so pressed and released have to be asked before that call.
 */
#include "input/ActionMap.h"

#include "input/ControlLabels.h"
#include "input/KeyNames.h"

#include <algorithm>

namespace {

size_t indexOf(Action action)
{
    return static_cast<size_t>(action);
}

// All but the held actions, swimming and the boost.
bool actsOnRelease(Action action)
{
    switch (action) {
    case Action::Forward:
    case Action::Back:
    case Action::Left:
    case Action::Right:
    case Action::Boost: return false;
    default: return true;
    }
}

bool countsIn(Action action, GameState state)
{
    if (!actsOnRelease(action)) {
        return state == GameState::Play;
    }
    // PlayAgain gives false in Play and Paused and true in Decided; the other actions that get
    // here pass in all three.
    return action != Action::PlayAgain || state == GameState::Decided;
}

} // namespace

ActionMap::ActionMap(const KeyBindings& keys, const PadBindings& pads) : keys(keys), pads(pads)
{
}

std::vector<Action> ActionMap::actionsOf(Control control) const
{
    if (control.device != Control::Device::Key) {
        return pads.actionsOf(control);
    }
    const std::optional<Action> action = keys.actionOf(control.code);
    return action ? std::vector<Action>{*action} : std::vector<Action>{};
}

void ActionMap::press(Control control, GameState state)
{
    for (const Action action : actionsOf(control)) {
        std::vector<Control>& controls = holding[indexOf(action)];
        // release erases one entry per action, so a second entry for the same control would leave
        // the action held after it went up.
        if (std::find(controls.begin(), controls.end(), control) != controls.end()) {
            continue;
        }
        // A second control joining later leaves began alone: a press begun in Play stays one, even
        // if another control joins in Decided.
        if (controls.empty()) {
            wentDown.set(indexOf(action));
            began[indexOf(action)] = state;
        }
        controls.push_back(control);
    }
}

std::vector<Action> ActionMap::release(Control control, GameState state)
{
    std::vector<Action> acting;
    bool wasDown = false;
    // Every action the control holds, whatever it stands for now.
    for (size_t action = 0; action < actionCount; ++action) {
        std::vector<Control>& controls = holding[action];
        const auto held = std::find(controls.begin(), controls.end(), control);
        if (held == controls.end()) {
            continue;
        }
        wasDown = true;
        controls.erase(held);
        if (controls.empty()) {
            endPress(static_cast<Action>(action), began[action], state, acting);
        }
    }
    // No list had the control, so the whole press happens here, with `state` as both its beginning
    // and its end. An action that another control still holds is passed over, since its press goes
    // on.
    if (!wasDown) {
        for (const Action action : actionsOf(control)) {
            if (holding[indexOf(action)].empty()) {
                wentDown.set(indexOf(action));
                endPress(action, state, state, acting);
            }
        }
    }
    return acting;
}

void ActionMap::endPress(Action action, GameState begun, GameState now, std::vector<Action>& acting)
{
    // Set before the test below, so released also reports held actions and presses that do not
    // count.
    wentUp.set(indexOf(action));
    if (actsOnRelease(action) && countsIn(action, begun) && countsIn(action, now)) {
        acting.push_back(action);
    }
}

// Sets no wentUp and returns no action. A later release of the same control finds no hold and is
// taken for a new, complete press.
void ActionMap::cancel(Control control)
{
    for (std::vector<Control>& controls : holding) {
        controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    }
}

bool ActionMap::held(Action action, GameState state) const
{
    return !holding[indexOf(action)].empty() && countsIn(action, state);
}

bool ActionMap::pressed(Action action) const
{
    return wentDown.test(indexOf(action));
}

bool ActionMap::released(Action action) const
{
    return wentUp.test(indexOf(action));
}

void ActionMap::nextFrame()
{
    wentDown.reset();
    wentUp.reset();
}

std::string ActionMap::labelOf(Action action, bool withPad) const
{
    std::string label = shownKeyLabel(keys.keyOf(action));
    for (const Control control : PadBindings::everyControl()) {
        const std::vector<Action> actions = pads.actionsOf(control);
        if (withPad && std::find(actions.begin(), actions.end(), action) != actions.end()) {
            label.append(" / ").append(shownPadLabel(control));
        }
    }
    return label;
}
