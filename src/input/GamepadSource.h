#pragma once

#include <array>
#include <optional>
#include <string_view>

// A gamepad's buttons and axes, in GLFW's gamepad layout (GLFWgamepadstate without its header).
struct PadState {
    std::array<unsigned char, 15> buttons{};  // GLFW_PRESS or GLFW_RELEASE, by GLFW_GAMEPAD_BUTTON_*
    std::array<float, 6> axes{};              // -1 to 1, by GLFW_GAMEPAD_AXIS_*; sticks point y down
};

// One gamepad as the game reads it in a frame.
struct PadReading {
    int id = 0;                  // which pad: GLFW's joystick number
    std::string_view name;       // as the mapping names the pad; valid until the next read
    PadState state;
};

// Where the game reads its gamepad: GLFW's joysticks (GlfwGamepads), or what a test feeds.
class GamepadSource {
public:
    virtual ~GamepadSource() = default;
    // The first gamepad connected, or none.
    virtual std::optional<PadReading> read() = 0;
};

// The gamepads GLFW finds, through its mappings (built in, and any the game added).
class GlfwGamepads : public GamepadSource {
public:
    std::optional<PadReading> read() override;
};
