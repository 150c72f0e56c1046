#pragma once

#include "app/FrameLighting.h"

struct GLFWwindow;

// The time of one frame, from GLFW's clock.
struct FrameTime {
    float currentTime = 0.0f;  // seconds since GLFW start
    float deltaTime = 0.0f;    // seconds since the previous frame
};

// The frame's updates after the player's: world and rules, HUD texts, camera, shader globals,
// particles and "time".
void updateFrame(const FrameTime& time, const SceneLights& lights);

// The frame's drawing: world, particles and HUD (through the bloom when it is on), then the swap.
void drawFrame(GLFWwindow* window);

// One whole frame on GLFW's clock: frame time, clear, input, the player, the updates, the drawing
// and the swap.
void runFrame(GLFWwindow* window, FrameTime& time, const SceneLights& lights);

// Runs one frame per pass, unthrottled, until the window is asked to close or the game has finished.
void runMainLoop(GLFWwindow* window, const SceneLights& lights);
