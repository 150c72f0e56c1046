#pragma once

#include "app/FrameLighting.h"

struct GLFWwindow;

// The time of one frame, from GLFW's clock.
struct FrameTime {
    float currentTime = 0.0f;  // seconds since GLFW start
    float deltaTime = 0.0f;    // seconds since the previous frame
};

// Everything of a frame after the input: world, HUD, camera, shader globals, particles, drawing,
// bloom and the swap. The player has already been updated.
void advanceAndDrawFrame(GLFWwindow* window, const FrameTime& time, const DirectionalLight& sun,
                         const PointLight& lamp);

// Runs one frame per pass, unthrottled, until the window is asked to close or the game has finished.
void runMainLoop(GLFWwindow* window, const DirectionalLight& sun, const PointLight& lamp);
