#pragma once

#include "input/ActionMap.h"
#include "input/HeldKeys.h"

#include <string>

struct GLFWwindow;

// Switches, cursor tracking and controls of the input callbacks; they keep their values for the
// whole run.
struct InputState {
    bool wireframeMode = false;        // F1: polygons drawn as lines
    bool faceCulling = true;           // F2: back faces culled
    bool celShadingActivated = true;   // F4: cel shading in the lit shaders
    bool firstMouse = true;            // no cursor event seen yet (or since resuming)
    float lastX = 0.0f;                // previous cursor position, screen coordinates
    float lastY = 0.0f;
    bool leftButtonHeld = false;
    bool leftButtonWentDown = false;   // in this frame's events: a click within one frame is still a click
    ActionMap actions;                 // the keys' and the gamepad's controls, and what they do
    bool windowFocused = false;        // as the window's latest focus event tells; the gamepad counts only then
    int fullScreenKey = -1;            // the key held that switched full screen (GLFW's code), or GLFW_KEY_UNKNOWN
};

extern InputState input;

// Where the game stands now, for what its controls may do.
GameState currentGameState();

// What the controls hold now of swimming, the boost and Escape, as the game reads them each frame
// after polling its events. The window's keys reach the controls through its key callback.
HeldKeys readHeldKeys();

// A key or a gamepad button went down, or up: the controls are told, and what acts is performed.
void pressControl(Control control);
void releaseControl(GLFWwindow* window, Control control);

// What an action does when it acts: the switches, pause, mute, play again (while the game is
// decided), the ghost, quit. The held actions (swimming, the boost) do nothing here.
void performAction(GLFWwindow* window, Action action);

// The line under the end text: the key of play_again, and the gamepad's button while one is
// connected ("Enter: play again", "Enter / A: play again").
std::string playAgainHint();

// GLFW callbacks. F11 and Alt+Enter switch full screen, in the menu too. In the open menu its keys
// are the menu's (MenuKeys). Otherwise keys act on release only, through the controls (Escape quits,
// the others by their [keys] entry); the mouse turns the fish (not while paused: in full screen by
// moving, in a window by dragging); the wheel sets the camera distance; losing the focus pauses.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onCursorPos(GLFWwindow* window, double x, double y);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);
void onFocus(GLFWwindow* window, int focused);

// Pauses or resumes the game; the menu shows while it is paused. In full screen a paused game lets
// the cursor go and a resumed one captures it again (captureCursorAsTheModeWants); after resuming,
// the first cursor event only records where the cursor is, so the fish does not turn by how far it
// went meanwhile.
void setPaused(GLFWwindow* window, bool paused);

// The cursor captured in full screen play, free while paused or in a window. Once captured, the
// first cursor event only records where the cursor is.
void captureCursorAsTheModeWants(GLFWwindow* window);

// Registers the callbacks on the game window (key, cursor position, mouse button, scroll, focus),
// maps the controls with the keys and the pad controls of the settings and takes note of whether
// the window has the focus.
void registerInputCallbacks(GLFWwindow* window);
