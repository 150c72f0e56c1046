/*
 * Reads the first joystick slot, in id order, that GLFW has a gamepad mapping for.
 */
#include "input/GamepadSource.h"

#include "platform/Glfw.h"

#include <algorithm>

std::optional<PadReading> GlfwGamepads::read()
{
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id) {
        GLFWgamepadstate state;
        // The state call can still fail after the check, and the next slot is then tried.
        if (glfwJoystickIsGamepad(id) == GLFW_TRUE && glfwGetGamepadState(id, &state) == GLFW_TRUE) {
            PadReading reading{id, glfwGetGamepadName(id), {}};
            std::copy(std::begin(state.buttons), std::end(state.buttons), reading.state.buttons.begin());
            std::copy(std::begin(state.axes), std::end(state.axes), reading.state.axes.begin());
            return reading;
        }
    }
    return std::nullopt;
}
