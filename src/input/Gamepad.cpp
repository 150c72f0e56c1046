#include "input/Gamepad.h"

#include "app/Game.h"
#include "app/GameClock.h"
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

bool held(const PadState& state, int button)
{
    return state.buttons[button] == GLFW_PRESS;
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
    if (!reading) {
        return keys;
    }
    const PadState& state = reading->state;
    pressButtons(state, window);
    previous = state;
    HeldKeys withPad = keys;
    withPad.swim = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y), deadZone);
    withPad.boost = keys.boost || held(state, GLFW_GAMEPAD_BUTTON_A)
                    || state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > triggerPulled;
    const glm::vec2 look = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y), deadZone);
    if (!game.clock->paused && look != glm::vec2(0.0f)) {
        Player& player = *game.player;
        const glm::vec2 degrees = look * turnRate * deltaTime;
        player.turn(degrees.x / player.mouseSensitivity, degrees.y / player.mouseSensitivity);
    }
    return withPad;
}

void Gamepad::notice(const std::optional<PadReading>& reading, GLFWwindow* window)
{
    const std::optional<int> now = reading ? std::optional<int>(reading->id) : std::nullopt;
    if (now == connected) {
        return;
    }
    if (connected) {
        std::cout << "Gamepad disconnected: " << connectedName << std::endl;
        if (!game.clock->paused) {
            setPaused(window, true);
        }
    }
    connected = now;
    connectedName = reading ? std::string(reading->name) : std::string();
    // A new pad starts from its state as it comes: a button already down acts when it goes up.
    previous = reading ? reading->state : PadState{};
    if (reading) {
        std::cout << "Gamepad connected: " << connectedName << std::endl;
    }
}

bool Gamepad::released(const PadState& state, int button) const
{
    return previous.buttons[button] == GLFW_PRESS && state.buttons[button] == GLFW_RELEASE;
}

void Gamepad::pressButtons(const PadState& state, GLFWwindow* window)
{
    if (released(state, GLFW_GAMEPAD_BUTTON_START)) {
        performAction(window, Action::Pause);
    }
    if (released(state, GLFW_GAMEPAD_BUTTON_BACK)) {
        performAction(window, Action::Mute);
    }
    if (released(state, GLFW_GAMEPAD_BUTTON_A)) {
        performAction(window, Action::PlayAgain);
    }
}
