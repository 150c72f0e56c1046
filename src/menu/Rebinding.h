#pragma once

#include "input/ActionMap.h"
#include "input/PadBindings.h"
#include "save/SettingsFile.h"

#include <string>
#include <vector>

// The controls after the player gave one to an action on the Controls page, the settings entries
// that keep them, and what the player is told. A key or pad button another action has is swapped:
// that action takes the one the chosen action had. Escape cannot be taken; the Boost and Play again
// actions may share a pad button, as they do by default.
struct Rebinding {
    KeyBindings keys;
    PadBindings pad;
    std::vector<SettingChange> changes;  // [keys] and [gamepad] entries
    std::string note;                    // "Up is now Swim forward's."

    static Rebinding bind(const KeyBindings& keys, const PadBindings& pad, Action action, Control control);
    // Every key and pad button back to its default.
    static Rebinding defaults();
};
