#pragma once

struct GLFWwindow;

// GLFW key callback: acts on key release only.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

// Registers the input callbacks on the game window.
void registerInputCallbacks(GLFWwindow* window);
