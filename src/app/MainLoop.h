#pragma once

#include "app/FrameLighting.h"

struct GLFWwindow;
struct HeldKeys;

// The time of one frame, from GLFW's clock.
struct FrameTime {
    float currentTime = 0.0f;  // seconds since GLFW start
    float deltaTime = 0.0f;    // seconds since the previous frame
};

// The frame that began at `clock` after one that began at `previousClock` (GLFW times in seconds).
// The difference is taken before narrowing: after days of uptime a float clock no longer tells
// short frames apart, and they would last 0 seconds.
FrameTime frameTimeBetween(double previousClock, double clock);

// One frame is these steps in this order; the game runs them all in runFrame. A program that runs
// the game inside itself (tests, tools) runs the same steps with frame times and keys of its own,
// may read the drawn image back before the swap, and may leave frames undrawn to simulate quickly.

// Clears the bound framebuffer and polls the window's events (the input callbacks run here).
void beginFrame();
// The player with the keys held (it ignores them once frozen), the world and the rules, the HUD
// texts, the camera, the shader globals, the particles and "time".
void updateFrame(GLFWwindow* window, const FrameTime& time, const HeldKeys& keys, const SceneLights& lights);
// The world, the particles and the HUD, through the bloom when it is on, into the window's back buffer.
void drawFrame();

// One whole frame on GLFW's clock, the keys read from the window, ending with the swap. `clock`
// holds the GLFW time the previous frame began and becomes this frame's.
void runFrame(GLFWwindow* window, double& clock, const SceneLights& lights);

// Runs one frame per pass, unthrottled, until the window is asked to close or the game has finished.
void runMainLoop(GLFWwindow* window, const SceneLights& lights);
