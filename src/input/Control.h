#pragma once

// One thing the player presses: a key of the keyboard, or a button or a trigger of the gamepad.
struct Control {
    enum class Device { Key, PadButton, PadTrigger };
    Device device;
    int code;  // GLFW key code, GLFW_GAMEPAD_BUTTON_*, or GLFW_GAMEPAD_AXIS_*_TRIGGER
    bool operator==(const Control&) const = default;
};
