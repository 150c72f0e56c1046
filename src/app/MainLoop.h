#pragma once

struct GLFWwindow;

// Runs one frame per pass, unthrottled, until the window is asked to close.
void runMainLoop(GLFWwindow* window);
