#pragma once

struct GLFWwindow;

// Whether the game's window is full screen now (from the start or switched since).
bool isFullScreen(GLFWwindow* window);

// Switches the window between a window and full screen while the game runs. Full screen takes the
// monitor the window's centre is on (the primary one when it is on none) at the desktop's video
// mode; back in a window it has the size and place it had before, or, when the game started full
// screen, the settings' size in the middle of that monitor. In full screen play the cursor is
// captured and the mouse turns the fish; in a window it is free. Everything drawn follows the new
// size through the framebuffer-size callback.
void toggleFullScreen(GLFWwindow* window);
