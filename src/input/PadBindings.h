#pragma once

#include "input/Control.h"
#include "input/KeyBindings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t padControlCount = 17;  // a gamepad's 15 buttons and its 2 triggers

// The gamepad control of each action: by default A boosts and plays again, Start pauses, Back mutes,
// and the other actions have none; the settings' [gamepad] section may give each action but Quit
// another. One action per control, but for boost and play again, which may share one: they never
// count in the same state of the game (the boost in play, play again once it is decided). The right
// trigger boosts too, unless some action has it.
class PadBindings {
public:
    // The controls of the [gamepad] entries of the settings file at `path`, named after the actions
    // as in [keys], taken in the file's order. An entry whose value is no control name, or is a
    // control an earlier entry or another action's default already has, gets one line naming it, and
    // the action keeps its default. "NONE" leaves an action without a control. A file that cannot be
    // read gives the defaults without a line (loading the settings tells of it).
    static PadBindings read(const std::string& path);

    std::optional<Control> controlOf(Action action) const { return controls[static_cast<size_t>(action)]; }
    // The actions the pad's `control` stands for, in the order of Action: none, one, or boost and
    // play again together.
    std::vector<Action> actionsOf(Control control) const;
    // Gives the choosable `action` the pad's `control`, or none; the caller keeps one action per
    // control (boost and play again may share one).
    void set(Action action, std::optional<Control> control);

    // Every control of the pad: its buttons in GLFW's order (GLFW_GAMEPAD_BUTTON_*), then its left
    // and right triggers.
    static const std::array<Control, padControlCount>& everyControl();
    // The control a name of the settings file stands for ("START", "dpad_up": GLFW's names of the
    // buttons, LB and RB for the bumpers, LEFT_TRIGGER and RIGHT_TRIGGER), in any letter case; none
    // for a name that is no control, "NONE" among them.
    static std::optional<Control> controlNamed(std::string_view name);
    // As the settings file names a control: "START", "DPAD_UP"; "NONE" for none.
    static std::string nameOf(std::optional<Control> control);
    // As the game shows a control to the player: "Start", "D-pad Up", "LB", "Right Trigger"; "None".
    static std::string labelOf(std::optional<Control> control);
    static const char* entryOf(Action action) { return KeyBindings::entryOf(action); }  // as in [keys]
    static std::optional<Control> defaultControlOf(Action action);

    PadBindings();  // the defaults
    bool operator==(const PadBindings&) const = default;

private:
    std::array<std::optional<Control>, actionCount> controls;
};
