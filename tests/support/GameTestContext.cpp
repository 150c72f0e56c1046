#include "support/GameTestContext.h"

#include "app/Game.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/GlDebugOutput.h"
#include "app/Input.h"
#include "app/Settings.h"
#include "effects/Particle.h"
#include "support/StdoutCapture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <unistd.h>

void GameTestContext::SetUp()
{
    ASSERT_EQ(chdir(BRINE_SOURCE_DIR), 0);
    settings = Settings{};
    input = InputState{};
    liveParticles.clear();
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no X display: run under scripts/test or set DISPLAY";
    window = createGameWindow();
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    while (glGetError() != GL_NO_ERROR) {
        // GLEW probes extensions the core profile lacks; those errors are not the game's.
    }
    enableGlDebugOutput();
    registerInputCallbacks(window);
    setInitialGlState();
    StdoutCapture capture;
    physics = std::make_unique<PhysicsHandler>();
    lights = createGame(*physics);
    startupOutput = capture.text();
}

void GameTestContext::TearDown()
{
    physics.reset();
    glfwTerminate();
}

void GameTestContext::frame(float deltaTime, const HeldKeys& keys, bool draw)
{
    frameAt({time.currentTime + deltaTime, deltaTime}, keys, draw);
}

void GameTestContext::frameAt(const FrameTime& frameTime, const HeldKeys& keys, bool draw)
{
    time = frameTime;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!game.player->frozen) {
        game.player->steer(keys, time.deltaTime);
    }
    updateFrame(time, lights);
    if (draw) {
        drawFrame(window);
    }
}
