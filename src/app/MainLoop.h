#pragma once

#include "app/FrameLighting.h"

struct GLFWwindow;

// The time of one frame, from GLFW's clock.
struct FrameTime {
    float currentTime = 0.0f;  // seconds since GLFW start
    float deltaTime = 0.0f;    // seconds since the previous frame
};

// The frame that began at `clock` after one that began at `previousClock` (GLFW times in seconds).
// The difference is taken before narrowing: after days of uptime a float clock no longer tells
// short frames apart, and they would last 0 seconds.
FrameTime frameTimeBetween(double previousClock, double clock);

// The frame's updates after the player's: world and rules, HUD texts, camera, shader globals,
// particles and "time".
void updateFrame(const FrameTime& time, const SceneLights& lights);

// The frame's drawing: world, particles and HUD, through the bloom when it is on, into the window's
// back buffer.
void drawFrame();

// One whole frame on GLFW's clock: frame time, clear, input, the player, the updates, the drawing
// and the swap. `clock` holds the GLFW time the previous frame began and becomes this frame's.
void runFrame(GLFWwindow* window, double& clock, const SceneLights& lights);

// Runs one frame per pass, unthrottled, until the window is asked to close or the game has finished.
void runMainLoop(GLFWwindow* window, const SceneLights& lights);
