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
    window = createGameWindow();
    if (window == nullptr) {
        return "the game window cannot be created";
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        return "GLEW cannot load the GL entry points";
    }
    while (glGetError() != GL_NO_ERROR) {
        // GLEW probes extensions the core profile lacks; those errors are not the game's.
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
