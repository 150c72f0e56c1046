#include "app/MainLoop.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

struct FrameClock {
    float previousTime = 0.0f;  // seconds since GLFW start
    float currentTime = 0.0f;   // seconds since GLFW start
    float deltaTime = 0.0f;     // frame time, seconds

    void tick()
    {
        previousTime = currentTime;
        currentTime = static_cast<float>(glfwGetTime());
        deltaTime = currentTime - previousTime;
    }
};

void runFrame(GLFWwindow* window)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwPollEvents();
    glfwSwapBuffers(window);
}

} // namespace

void runMainLoop(GLFWwindow* window)
{
    FrameClock clock;
    clock.currentTime = static_cast<float>(glfwGetTime());
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        clock.tick();
        runFrame(window);
    }
}
