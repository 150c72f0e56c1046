// The start-up benchmark's baseline: the least any program showing this game's window must do,
// that is open the window and its context the game's way and swap one cleared frame. It then
// waits until the window is asked to close.

#include "platform/GameWindow.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>

int main()
{
    if (glfwInit() != GLFW_TRUE) {
        return 1;
    }
    GLFWwindow* window = createGameWindow();
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
