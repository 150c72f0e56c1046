#include "session/GameSession.h"

#include "app/Game.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/GlDebugOutput.h"
#include "app/Input.h"
#include "app/Settings.h"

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

void GameSession::advance(const FrameTime& time, const HeldKeys& keys)
{
    if (!game.player->frozen) {
        game.player->steer(keys, time.deltaTime);
    }
    updateFrame(time, lights);
}

void GameSession::drawAndRead(std::vector<glm::u8vec4>& pixels)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame();
    pixels.resize(static_cast<size_t>(settings.width) * settings.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, settings.width, settings.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glfwSwapBuffers(window);
}
