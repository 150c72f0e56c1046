/*
 * Sets the window's close flag when Escape is released; playGame checks that flag after each frame
 * and ends the loop.
 */
#include "app/Input.h"

#include <GLFW/glfw3.h>

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/)
{
    if (action != GLFW_RELEASE) {
        return;
    }
    switch (key) {
    case GLFW_KEY_ESCAPE:
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    default:
        break;
    }
}

void registerInputCallbacks(GLFWwindow* window)
{
    glfwSetKeyCallback(window, onKey);
}
