#include "app/Application.h"

#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/GlDebugOutput.h"
#include "app/Input.h"
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "physics/PhysicsHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

namespace {

void setWindowHints()
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, settings.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);
}

GLFWwindow* createWindow()
{
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
}

void setInitialGlState()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

} // namespace

int runApplication()
{
    loadSettings("assets/settings.ini");
    glfwSetErrorCallback(onGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        glfwTerminate();
        return failStartup("Failed to init GLFW");
    }
    setWindowHints();
    GLFWwindow* window = createWindow();
    if (window == nullptr) {
        glfwTerminate();
        return failStartup("Failed to create window");
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        glfwTerminate();
        return failStartup(std::string("Failed to init GLEW: ")
                           + reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    }
    enableGlDebugOutput();
    registerInputCallbacks(window);
    if (settings.fullscreen) {
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    }
    setInitialGlState();
    {
        PhysicsHandler physics;  // torn down after the last frame, before GLFW goes
        const SceneLights lights = createGame(physics);
        runMainLoop(window, lights);
    }

    glfwTerminate();
    return 0;
}
