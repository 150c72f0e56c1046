#include "support/GameTestContext.h"

#include "app/Game.h"
#include "app/Input.h"
#include "app/Settings.h"
#include "effects/Particle.h"
#include "support/StdoutCapture.h"

#include <GL/glew.h>

#include <unistd.h>

void GameTestContext::SetUp()
{
    ASSERT_EQ(chdir(BRINE_SOURCE_DIR), 0);
    settings = Settings{};
    input = InputState{};
    liveParticles.clear();
    const std::string failure = openWindow();
    ASSERT_EQ(failure, "") << "run under scripts/test or set DISPLAY";
    StdoutCapture capture;
    createGame();
    startupOutput = capture.text();
}

void GameTestContext::TearDown()
{
    close();
}

void GameTestContext::frame(float deltaTime, const HeldKeys& keys, bool draw)
{
    time.deltaTime = deltaTime;
    time.currentTime += deltaTime;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!game.player->frozen) {
        game.player->steer(keys, deltaTime);
    }
    updateFrame(time, lights);
    if (draw) {
        drawFrame(window);
    }
}
