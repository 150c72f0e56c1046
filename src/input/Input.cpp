#include "input/Input.h"

#include "app/Camera.h"
#include "app/FrameLighting.h"
#include "platform/FullScreen.h"
#include "platform/GameWindow.h"
#include "app/GameClock.h"
#include "app/Game.h"
#include "app/Settings.h"
#include "audio/GameSounds.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "input/Gamepad.h"
#include "language/Translation.h"
#include "menu/GameMenu.h"
#include "render/Bloom.h"
#include "world/BestRunFish.h"
#include "world/WorldHandler.h"

#include "platform/Gl.h"
#include "platform/GlFeatures.h"
#include "platform/Glfw.h"

#include <algorithm>

InputState input;

namespace {

constexpr float nearestFollowDistance = 5.0f;   // world units
constexpr float farthestFollowDistance = 50.0f; // world units

void toggleWireframe()
{
    input.wireframeMode = !input.wireframeMode;
    glFeatures::setPolygonMode(input.wireframeMode ? GL_LINE : GL_FILL);
}

void toggleFaceCulling()
{
    input.faceCulling = !input.faceCulling;
    if (input.faceCulling) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void toggleCelShading()
{
    input.celShadingActivated = !input.celShadingActivated;
    sendCelShadingSwitch();
}

// F11 (unless the player gave it to an action) and Alt+Enter switch between a window and full screen
// as they go down. The key that switched stays the switch's until it is released: its repeats and
// its release do nothing else, so Enter's release does not also play again.
bool switchesFullScreen(GLFWwindow* window, int key, int action, int mods)
{
    const bool altEnter = key == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT) != 0;
    const bool f11 = key == GLFW_KEY_F11 && !settings.keys.actionOf(GLFW_KEY_F11);
    if (action == GLFW_PRESS && (f11 || altEnter)) {
        input.fullScreenKey = key;
        toggleFullScreen(window);
        return true;
    }
    if (input.fullScreenKey == GLFW_KEY_UNKNOWN || key != input.fullScreenKey || action == GLFW_PRESS) {
        return false;
    }
    if (action == GLFW_RELEASE) {
        input.fullScreenKey = GLFW_KEY_UNKNOWN;
    }
    return true;
}

} // namespace

GameState currentGameState()
{
    const WorldHandler& world = *game.world;
    if (world.won || world.lost) {
        return GameState::Decided;
    }
    return game.clock->paused ? GameState::Paused : GameState::Play;
}

HeldKeys readHeldKeys()
{
    const GameState state = currentGameState();
    const auto held = [state](Action action) { return input.actions.held(action, state); };
    return {held(Action::Forward), held(Action::Back),  held(Action::Left),
            held(Action::Right),   held(Action::Boost), held(Action::Quit)};
}

void pressControl(Control control)
{
    input.actions.press(control, currentGameState());
}

void releaseControl(GLFWwindow* window, Control control)
{
    for (const Action action : input.actions.release(control, currentGameState())) {
        performAction(window, action);
    }
}

void performAction(GLFWwindow* window, Action action)
{
    switch (action) {
    case Action::Wireframe: toggleWireframe(); break;
    case Action::FaceCulling: toggleFaceCulling(); break;
    case Action::CollisionShapes: game.world->showCollisionShapes = !game.world->showCollisionShapes; break;
    case Action::CelShading: toggleCelShading(); break;
    case Action::Hud: game.hud->toggleVisible(); break;
    case Action::Bloom: game.bloom->enabled = !game.bloom->enabled; break;
    case Action::Pause: setPaused(window, !game.clock->paused); break;
    case Action::PlayAgain:
        if (game.round->canPlayAgain()) {
            game.round->reset(window);
        }
        break;
    case Action::BestRun: game.bestRunFish->visible = !game.bestRunFish->visible; break;
    case Action::Mute:
        if (game.sounds != nullptr) {
            game.sounds->toggleMute();
        }
        break;
    case Action::Quit: glfwSetWindowShouldClose(window, GLFW_TRUE); break;
    case Action::Forward:
    case Action::Back:
    case Action::Left:
    case Action::Right:
    case Action::Boost: break;
    }
}

std::string playAgainHint()
{
    const bool padInUse = game.gamepad != nullptr && game.gamepad->connected();
    // TRANSLATORS: the keys and buttons that start the next game, on the end screen: "Enter / A: play again".
    return printed(tr("%s: play again"), input.actions.labelOf(Action::PlayAgain, padInUse).c_str());
}

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (switchesFullScreen(window, key, action, mods)) {
        return;
    }
    if (game.menu != nullptr && game.menu->keys.handle(game.menu->menu, settings.keys, key, action)) {
        return;
    }
    const Control control{Control::Device::Key, key};
    if (action == GLFW_PRESS) {
        pressControl(control);
    } else if (action == GLFW_RELEASE) {
        releaseControl(window, control);
    }
}

void onCursorPos(GLFWwindow* window, double x, double y)
{
    // The first event only records where the cursor is, so the fish does not jump.
    const double previousX = input.firstMouse ? x : input.lastX;
    const double previousY = input.firstMouse ? y : input.lastY;
    input.firstMouse = false;
    const auto xOffset = static_cast<float>(x - previousX);
    const auto yOffset = static_cast<float>(previousY - y);  // screen y grows downwards
    input.lastX = static_cast<float>(x);
    input.lastY = static_cast<float>(y);
    if (game.clock->paused) {
        return;
    }
    if (isFullScreen(window)) {
        game.player->turn(xOffset, yOffset);
    } else if (input.leftButtonHeld) {
        // Dragging pulls the view: the fish turns against the drag.
        game.player->turn(-xOffset, -yOffset);
    }
}

void onMouseButton(GLFWwindow* /*window*/, int button, int action, int /*mods*/)
{
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    if (action == GLFW_PRESS) {
        input.leftButtonHeld = true;
        input.leftButtonWentDown = true;
    } else if (action == GLFW_RELEASE) {
        input.leftButtonHeld = false;
    }
}

void onScroll(GLFWwindow* /*window*/, double /*xOffset*/, double yOffset)
{
    Camera& camera = *game.camera;
    camera.followDistance = std::clamp(static_cast<float>(camera.followDistance - yOffset), nearestFollowDistance,
                                       farthestFollowDistance);
}

void onFocus(GLFWwindow* window, int focused)
{
    // Without a window manager a full-screen window that is given the focus loses it for a moment
    // first; only a focus that is still gone counts, and pauses. Getting it back leaves the pause to P.
    input.windowFocused = focused == GLFW_TRUE || hasFocus(window);
    if (!input.windowFocused) {
        setPaused(window, true);
    }
}

void setPaused(GLFWwindow* window, bool paused)
{
    if (game.clock->paused == paused) {
        return;
    }
    game.clock->paused = paused;
    if (game.menu != nullptr) {
        game.menu->followPause(paused);
    }
    captureCursorAsTheModeWants(window);
    if (!paused) {
        input.firstMouse = true;
    }
}

void captureCursorAsTheModeWants(GLFWwindow* window)
{
    const bool captured = isFullScreen(window) && !game.clock->paused;
    glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    // Only a captured cursor turns the fish by moving; a free one's first event is a drag's.
    if (captured) {
        input.firstMouse = true;
    }
}

void registerInputCallbacks(GLFWwindow* window)
{
    input.actions = ActionMap(settings.keys, settings.pad);
    input.windowFocused = hasFocus(window);
    glfwSetKeyCallback(window, onKey);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
    glfwSetWindowFocusCallback(window, onFocus);
}
