#include "app/Application.h"

#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/GlDebugOutput.h"
#include "app/Input.h"
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "physics/PhysicsHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

int runApplication()
{
    loadSettings("assets/settings.ini");
    glfwSetErrorCallback(onGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        glfwTerminate();
        return failStartup("Failed to init GLFW");
    }
    std::string failure;
    GLFWwindow* window = openGameWindow(failure);
    if (window == nullptr) {
        return failStartup(failure);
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
