/*
 * Opens the window and readies OpenGL for drawing. The order is fixed: window hints act only on
 * windows created after them, GLEW needs a current context, and setInitialGlState needs the loaded
 * entry points.
 */
#include "app/GameWindow.h"

#include "app/Settings.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

GLFWwindow* createGameWindow()
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, settings.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    // A null monitor gives an ordinary window; the refresh rate hint matters only in full screen.
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
}

} // namespace

GLFWwindow* openGameWindow(std::string& failure)
{
    GLFWwindow* window = createGameWindow();
    if (window == nullptr) {
        // Terminating GLFW also destroys its windows, so after a failure the caller has nothing to
        // close.
        glfwTerminate();
        failure = "Failed to create window";
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // Makes GLEW load entry points even where the driver's extension list does not announce them,
    // as can happen in a core profile.
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        glfwTerminate();
        failure = std::string("Failed to init GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glewStatus));
        return nullptr;
    }
    // GLEW probes entry points through calls the core profile rejects; those errors are not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return window;
}

void setInitialGlState()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}
