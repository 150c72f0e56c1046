#include "session/GameSession.h"

#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/GlDebugOutput.h"
#include "app/Input.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

std::string GameSession::openWindow()
{
    if (glfwInit() != GLFW_TRUE) {
        return "GLFW cannot start: no X display?";
    }
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    std::string failure;
    window = openGameWindow(failure);
    if (window == nullptr) {
        return failure;
    }
    enableGlDebugOutput();
    registerInputCallbacks(window);
    setInitialGlState();
    return "";
}

void GameSession::createGame()
{
    physics = std::make_unique<PhysicsHandler>();
    lights = ::createGame(*physics);
}

void GameSession::close()
{
    physics.reset();
    glfwTerminate();
    window = nullptr;
}
