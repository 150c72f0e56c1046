#include "input/Gamepad.h"

#include "app/Game.h"
#include "app/GameClock.h"
#include "game/Player.h"
#include "input/Input.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iostream>

namespace {

constexpr float triggerPulled = 0.0f;  // a trigger's axis runs from -1 (let go) to 1 (pulled all the way)

glm::vec2 stickOf(const PadState& state, int xAxis, int yAxis)
{
    // GLFW's sticks point y down; the game's forward and up are positive.
    return {state.axes[xAxis], -state.axes[yAxis]};
}

// Every button of GLFW's gamepad layout, then the two triggers.
constexpr std::array<Control, GLFW_GAMEPAD_BUTTON_LAST + 3> padControls = [] {
    std::array<Control, GLFW_GAMEPAD_BUTTON_LAST + 3> controls{};
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        controls[static_cast<size_t>(button)] = {Control::Device::PadButton, button};
    }
    controls[GLFW_GAMEPAD_BUTTON_LAST + 1] = {Control::Device::PadTrigger, GLFW_GAMEPAD_AXIS_LEFT_TRIGGER};
    controls[GLFW_GAMEPAD_BUTTON_LAST + 2] = {Control::Device::PadTrigger, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER};
    return controls;
}();

bool isDown(const PadState& state, Control control)
{
    if (control.device == Control::Device::PadTrigger) {
        return state.axes[static_cast<size_t>(control.code)] > triggerPulled;
    }
    return state.buttons[static_cast<size_t>(control.code)] == GLFW_PRESS;
}

} // namespace

Gamepad::Gamepad(std::unique_ptr<GamepadSource> source, float deadZone)
    : source(std::move(source)), deadZone(deadZone)
{
}

glm::vec2 Gamepad::pastDeadZone(glm::vec2 stick, float deadZone)
{
    const float lean = glm::length(stick);
    if (!(lean > deadZone)) {
        return glm::vec2(0.0f);
    }
    // A dead zone of all the tilt leaves nothing to rescale: full tilt still counts in full.
    const float share = deadZone < 1.0f ? std::min((lean - deadZone) / (1.0f - deadZone), 1.0f) : 1.0f;
    return stick / lean * share;
}

HeldKeys Gamepad::update(GLFWwindow* window, const HeldKeys& keys, float deltaTime)
{
    const std::optional<PadReading> reading = source->read();
    notice(reading, window);
    if (!reading || !input.windowFocused) {
        letGo();
        return keys;
    }
    const PadState& state = reading->state;
    feedControls(state, window);
    HeldKeys withPad = keys;
    withPad.swim = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y), deadZone);
    withPad.boost = keys.boost || input.actions.held(Action::Boost, currentGameState());
    const glm::vec2 look = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y), deadZone);
    if (!game.clock->paused && look != glm::vec2(0.0f)) {
        Player& player = *game.player;
        const glm::vec2 degrees = look * turnRate * deltaTime;
        // The stick turns by its own rate, whatever the mouse's sensitivity.
        player.turn(degrees.x / player.degreesPerUnit(), degrees.y / player.degreesPerUnit());
    }
    return withPad;
}

void Gamepad::notice(const std::optional<PadReading>& reading, GLFWwindow* window)
{
    const std::optional<int> now = reading ? std::optional<int>(reading->id) : std::nullopt;
    if (now == padId) {
        return;
    }
    if (padId) {
        std::cout << "Gamepad disconnected: " << padName << std::endl;
        letGo();
        if (!game.clock->paused) {
            setPaused(window, true);
        }
    }
    padId = now;
    padName = reading ? std::string(reading->name) : std::string();
    if (reading) {
        std::cout << "Gamepad connected: " << padName << std::endl;
    }
}

void Gamepad::feedControls(const PadState& state, GLFWwindow* window)
{
    for (const Control control : padControls) {
        const bool down = isDown(state, control);
        if (down && !isDown(previous, control)) {
            pressControl(control);
        } else if (!down && isDown(previous, control)) {
            releaseControl(window, control);
        }
    }
    previous = state;
}

void Gamepad::letGo()
{
    for (const Control control : padControls) {
        if (isDown(previous, control)) {
            input.actions.cancel(control);
        }
    }
    previous = PadState{};
}
