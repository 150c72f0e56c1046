#include "input/GamepadSource.h"

#include "platform/Glfw.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string>

namespace {

// The browser's standard layout, button by button, in GLFW's gamepad order.
constexpr int standardButtons[] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    4,   // left bumper
    5,   // right bumper
    8,   // back
    9,   // start
    16,  // guide
    10,  // left stick
    11,  // right stick
    12,  // d-pad up
    15,  // d-pad right
    13,  // d-pad down
    14,  // d-pad left
};
constexpr int leftTrigger = 6;
constexpr int rightTrigger = 7;

std::string lastName;  // the name of the pad read last, which the reading points into

PadState stateOf(const EmscriptenGamepadEvent& pad)
{
    PadState state;
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        const int index = standardButtons[button];
        state.buttons[button] = index < pad.numButtons && pad.digitalButton[index] ? GLFW_PRESS : GLFW_RELEASE;
    }
    for (int axis = GLFW_GAMEPAD_AXIS_LEFT_X; axis <= GLFW_GAMEPAD_AXIS_RIGHT_Y; ++axis) {
        state.axes[axis] = axis < pad.numAxes ? static_cast<float>(pad.axis[axis]) : 0.0f;
    }
    // Triggers are buttons from 0 to 1 in the browser, axes from -1 to 1 in GLFW.
    const auto trigger = [&pad](int index) {
        return index < pad.numButtons ? static_cast<float>(pad.analogButton[index]) * 2.0f - 1.0f : -1.0f;
    };
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = trigger(leftTrigger);
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = trigger(rightTrigger);
    return state;
}

} // namespace

// The pads the browser lays out in its standard layout; one it cannot is not taken for a gamepad,
// as GLFW takes none without a mapping.
std::optional<PadReading> GlfwGamepads::read()
{
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return std::nullopt;
    }
    const int count = emscripten_get_num_gamepads();
    for (int id = 0; id < count; ++id) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(id, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected
            && std::strcmp(pad.mapping, "standard") == 0) {
            lastName = pad.id;
            return PadReading{id, lastName, stateOf(pad)};
        }
    }
    return std::nullopt;
}
