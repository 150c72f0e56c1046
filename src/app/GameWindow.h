#pragma once

#include <string>

struct GLFWwindow;

// The game's window as the settings ask for it (OpenGL 4.3 core with a debug context, fixed size,
// four samples, full screen on the primary monitor when the settings say so), or null when GLFW
// cannot make it or its size could not be drawn. Its context is not made current.
GLFWwindow* createGameWindow();

// The game's one window made by createGameWindow, its context current and the GL entry points loaded. On failure GLFW is terminated and null returned with the reason in `failure`.
GLFWwindow* openGameWindow(std::string& failure);

// The GL state every frame starts from: depth test and back-face culling on, clear to transparent black.
void setInitialGlState();
