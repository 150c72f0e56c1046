#pragma once

struct GLFWwindow;

// The game's one window: OpenGL 4.3 core with a debug context, fixed size, four samples, full
// screen on the primary monitor when the settings say so. Null if it cannot be created, and for a
// negative size or one larger than the driver can draw, which count as refused.
GLFWwindow* createGameWindow();

// The GL state every frame starts from: depth test and back-face culling on, clear to transparent black.
void setInitialGlState();
