#pragma once

#include "input/Control.h"
#include "input/KeyBindings.h"
#include "input/PadBindings.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

// Where the game stands, for what the player's controls may do in it.
enum class GameState {
    Play,     // undecided and running
    Paused,   // undecided and paused
    Decided,  // won or lost, paused or not
};

// The one map from what the player presses to what the game does: each key to its action of
// [keys] (Escape to Quit), each of the gamepad's controls to its actions of [gamepad] (by default
// A to Boost and PlayAgain, the right trigger to Boost, Start to Pause, Back to Mute). The
// keyboard and the gamepad tell it when their controls go down and up; it knows, per action,
// whether a control holds it and whether one went down or up this frame.
//
// An action counts only in some states: swimming and the boost in play, play again once the game
// is decided, the rest always. The held actions (swimming, the boost) count while held; the others
// act as their last control goes up, and only if they counted both when the press began and now:
// a key or a button held from play into the decision does not play again when let go.
class ActionMap {
public:
    ActionMap() = default;  // the default keys and pad controls
    ActionMap(const KeyBindings& keys, const PadBindings& pads);

    // `control` went down with the game in `state`; a repeat while it is down changes nothing.
    void press(Control control, GameState state);
    // `control` went up with the game in `state`; returns the actions that act now. A control that
    // goes up without having been seen going down went down just now.
    std::vector<Action> release(Control control, GameState state);
    // `control` is let go of without acting: its device left the game's reach while it was down.
    void cancel(Control control);

    // A control holds `action` and the action counts in `state`.
    bool held(Action action, GameState state) const;
    bool pressed(Action action) const;   // its first control went down this frame
    bool released(Action action) const;  // its last control went up this frame
    // The next frame begins: what went down or up in the last one is past.
    void nextFrame();

    // The actions `control` stands for: none, one, or for a pad control of the boost and play again
    // (the default A) two.
    std::vector<Action> actionsOf(Control control) const;
    // How the player is told which controls do `action`: its key, then, `withPad`, the gamepad's
    // controls ("Enter / A").
    std::string labelOf(Action action, bool withPad) const;

    const KeyBindings& keyBindings() const { return keys; }
    const PadBindings& padBindings() const { return pads; }

private:
    // The last control of `action` went up: it acts, into `acting`, if it counts now and did when
    // its press began.
    void endPress(Action action, GameState begun, GameState now, std::vector<Action>& acting);

    KeyBindings keys;
    PadBindings pads;
    std::array<std::vector<Control>, actionCount> holding;  // the controls down, per action
    std::array<GameState, actionCount> began{};  // the state each action's press began in
    std::bitset<actionCount> wentDown;           // this frame, per action
    std::bitset<actionCount> wentUp;
};
