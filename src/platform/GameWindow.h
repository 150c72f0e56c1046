#pragma once

#include <string>

struct GLFWwindow;

// The game's window as the settings ask for it: OpenGL 4.3 core with a debug context, fixed size
// unless resizable, the samples of the quality it starts with (four at full), full screen on the primary monitor when the settings say so; hidden when `visible`
// is false (in-process tests and tools draw without showing a window). Its X class is the game's
// application id, instance "brine-dart". Null when GLFW cannot make it or the driver could not draw
// a frame of that size. Its context is not made current. In the browser: a WebGL2 context on the
// page's canvas, at the page's size and following it.
GLFWwindow* createGameWindow(bool visible = true);

// Makes the GL calls of the window's current context callable (GLEW on the desktop); returns why
// not ("Failed to init GLEW: ..."), or "".
std::string loadGlFunctions();

// Whether the window has the keyboard's focus now. In the browser: the page, whose focus and blur
// reach the game's focus callback (onFocus) as a window's do.
bool hasFocus(GLFWwindow* window);

// Lets the player resize the window, or not, while the game runs.
void setWindowResizable(GLFWwindow* window, bool resizable);

// Gives the window the image at `imagePath` as its icon (task bar, window switcher). An image that
// is missing or broken leaves the window without an icon of its own, and says nothing: the game
// plays on all the same.
void showWindowIcon(GLFWwindow* window, const std::string& imagePath);

// The GL state every frame starts from: depth test and back-face culling on, clear to transparent
// black, and the viewport over all of the window's `width` x `height` pixels.
void setInitialGlState(int width, int height);

// Whether each swap waits for the screen's refresh (swap interval 1) or not (0), for the window
// whose context is current. Never called, the driver does as it does by default.
void setVsync(bool on);
