#include "input/Gamepad.h"

#include "app/Game.h"
#include "app/GameClock.h"
#include "game/Player.h"
#include "input/Input.h"

#include "platform/Glfw.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr float triggerPulled = 0.0f;  // a trigger's axis runs from -1 (let go) to 1 (pulled all the way)

glm::vec2 stickOf(const PadState& state, int xAxis, int yAxis)
{
    // GLFW's sticks point y down; the game's forward and up are positive.
    return {state.axes[xAxis], -state.axes[yAxis]};
}

bool isDown(const PadState& state, Control control)
{
    if (control.device == Control::Device::PadTrigger) {
        return state.axes[static_cast<size_t>(control.code)] > triggerPulled;
    }
    return state.buttons[static_cast<size_t>(control.code)] == GLFW_PRESS;
}

// The d-pad's buttons and the menu's moves they stand for.
struct DpadMove {
    int button;
    MenuCommand move;
};

constexpr std::array dpadMoves = {
    DpadMove{GLFW_GAMEPAD_BUTTON_DPAD_UP, MenuCommand::Up},
    DpadMove{GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, MenuCommand::Right},
    DpadMove{GLFW_GAMEPAD_BUTTON_DPAD_DOWN, MenuCommand::Down},
    DpadMove{GLFW_GAMEPAD_BUTTON_DPAD_LEFT, MenuCommand::Left},
};

// The buttons the open menu takes from the controls: A, B and the d-pad.
bool navigates(Control control)
{
    if (control.device != Control::Device::PadButton) {
        return false;
    }
    const auto isMove = [control](const DpadMove& d) { return d.button == control.code; };
    return control.code == GLFW_GAMEPAD_BUTTON_A || control.code == GLFW_GAMEPAD_BUTTON_B
           || std::any_of(dpadMoves.begin(), dpadMoves.end(), isMove);
}

// What a button tells the menu as it goes down; the d-pad's moves are told as it is held.
std::optional<MenuCommand> commandOf(Control control)
{
    switch (control.code) {
    case GLFW_GAMEPAD_BUTTON_A: return MenuCommand::Choose;
    case GLFW_GAMEPAD_BUTTON_B: return MenuCommand::Back;
    default: return std::nullopt;
    }
}

// What the keys hold and what the controls hold, the pad's among them, this frame.
HeldKeys joined(const HeldKeys& keys, const HeldKeys& controls)
{
    HeldKeys held = keys;
    held.forward = keys.forward || controls.forward;
    held.back = keys.back || controls.back;
    held.left = keys.left || controls.left;
    held.right = keys.right || controls.right;
    held.boost = keys.boost || controls.boost;
    return held;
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
    navigate(state, deltaTime);
    HeldKeys withPad = joined(keys, readHeldKeys());
    if (menuOpen()) {
        return withPad;  // the sticks are the menu's
    }
    withPad.swim = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y), deadZone);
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
    const std::array<Control, padControlCount>& controls = PadBindings::everyControl();
    for (size_t control = 0; control < controls.size(); ++control) {
        const bool down = isDown(state, controls[control]);
        if (down && !isDown(previous, controls[control])) {
            goDown(control);
        } else if (!down && isDown(previous, controls[control])) {
            goUp(control, window);
        }
    }
    previous = state;
}

void Gamepad::goDown(size_t place)
{
    const Control control = PadBindings::everyControl()[place];
    if (menuOpen() && menu->capturing()) {
        presses[place] = Press::Captured;
        menu->captured(control);
    } else if (menuOpen() && navigates(control)) {
        presses[place] = Press::Navigation;
        if (const std::optional<MenuCommand> command = commandOf(control)) {
            menu->command(*command);
        }
    } else {
        presses[place] = menuOpen() ? Press::Menu : Press::Play;
        pressControl(control);
    }
}

void Gamepad::goUp(size_t place, GLFWwindow* window)
{
    const Press press = presses[place];
    if (press == Press::Navigation || press == Press::Captured) {
        return;  // the menu had it
    }
    const Control control = PadBindings::everyControl()[place];
    const bool begunInMenu = press == Press::Menu;
    if (begunInMenu == menuOpen()) {
        releaseControl(window, control);
    } else {
        input.actions.cancel(control);  // it began on the other side of the menu
    }
}

void Gamepad::navigate(const PadState& state, float deltaTime)
{
    const bool leaning = stickDirection(state).has_value();
    if (!menuOpen() || menu->capturing()) {
        moves.update(std::nullopt, deltaTime);
        stickSpent = leaning;
        return;
    }
    stickSpent = stickSpent && leaning;
    if (const std::optional<MenuCommand> move = moves.update(heldDirection(state), deltaTime)) {
        menu->command(*move);
    }
}

std::optional<MenuCommand> Gamepad::heldDirection(const PadState& state) const
{
    for (const DpadMove& dpad : dpadMoves) {
        const auto place = static_cast<size_t>(dpad.button);  // a button's place is its code
        if (state.buttons[place] == GLFW_PRESS && presses[place] == Press::Navigation) {
            return dpad.move;
        }
    }
    return stickSpent ? std::nullopt : stickDirection(state);
}

// The left stick's main direction past the dead zone.
std::optional<MenuCommand> Gamepad::stickDirection(const PadState& state) const
{
    const glm::vec2 lean = pastDeadZone(stickOf(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y), deadZone);
    if (lean == glm::vec2(0.0f)) {
        return std::nullopt;
    }
    if (std::abs(lean.x) > std::abs(lean.y)) {
        return lean.x > 0.0f ? MenuCommand::Right : MenuCommand::Left;
    }
    return lean.y > 0.0f ? MenuCommand::Up : MenuCommand::Down;
}

void Gamepad::letGo()
{
    for (const Control control : PadBindings::everyControl()) {
        if (isDown(previous, control)) {
            input.actions.cancel(control);
        }
    }
    previous = PadState{};
    moves.update(std::nullopt, 0.0f);
    stickSpent = false;
}
