#pragma once

#include "app/FrameLighting.h"
#include "app/FrameTime.h"

struct GLFWwindow;
struct HeldKeys;

// One frame is these steps in this order; the game runs them all in runFrame. A program that runs
// the game inside itself (tests, tools) runs the same steps with frame times and keys of its own,
// may read the drawn image back before the swap, and may leave frames undrawn to simulate quickly.

// Clears the bound framebuffer, starts the controls' frame and polls the window's events (the input
// callbacks run here).
void beginFrame();
// The gamepad (its buttons act, its sticks join `keys`); the pause; unless paused, a frame of the
// game being played (GameRound: the fish, the world and the rules, the recording, the ghost, a
// win's record) and the particles; then the HUD texts, the camera, the shader globals and "time",
// the animation clock, which stands still while paused; last the sounds.
void updateFrame(GLFWwindow* window, const FrameTime& time, const HeldKeys& keys, const SceneLights& lights);
// The world, the ghost, the particles and the HUD, through the bloom when it is on, into the window's back buffer;
// over them the open menu or the first start's help card, which animate by `deltaTime`.
void drawFrame(float deltaTime);

// One whole frame on GLFW's clock, the keys read from the window, ending with the swap. `clock`
// holds the GLFW time the previous frame began and becomes this frame's.
void runFrame(GLFWwindow* window, double& clock, const SceneLights& lights);
