#include "Autopilot.h"
#include "app/Game.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "input/Input.h"
#include "physics/PhysicsHandler.h"
#include "save/BestRecord.h"
#include "support/GameTestContext.h"
#include "world/BestRunFish.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

// The game's own clock counts physics steps, so a swim takes the same game time whatever the frame
// rate, and the ghost of a run swum at one rate stays beside a fish that swims its path at another.

namespace {

constexpr float fastFrame = 1.0f / 60.0f;  // seconds
constexpr float slowFrame = 1.0f / 15.0f;  // seconds: a software renderer's rate

// Up to open water, across above the furniture, down onto the first starfish.
const std::vector<glm::vec3> route = {{0.0f, -18.0f, 45.0f}, {43.0f, -18.0f, 43.0f}, {43.0f, -29.0f, 43.0f}};

class GameRoundGLTest : public GameTestContext {
protected:
    void release(int key) { onKey(window(), key, 0, GLFW_RELEASE, 0); }

    // Swims the route with frames of `frameTime`, aiming at each point as a player would, until the
    // starfish at its end wins the game (the other four count as taken already). Returns how far
    // the ghost was from the fish at most on the way.
    float swimTheRouteAndWin(float frameTime)
    {
        game.player->starfishCount = 4;
        float farthestBestRun = 0.0f;
        for (const glm::vec3& point : route) {
            for (int frames = 0; frames < 2000 && !game.world->won; ++frames) {
                const glm::vec3 toPoint = point - game.player->position();
                if (glm::length(toPoint) < 0.4f) {
                    break;
                }
                aimAt(*game.player, toPoint);
                frame(frameTime, {.forward = true}, false);
                farthestBestRun = std::max(farthestBestRun, glm::distance(game.bestRunFish->pose().position,
                                                                      game.player->position()));
            }
        }
        EXPECT_TRUE(game.world->won) << "the fish reached the starfish";
        EXPECT_EQ(game.player->health, 3) << "no mine on the way";
        return farthestBestRun;
    }

    double keptBestTime() const
    {
        game.bestRecord->waitForSaves();
        std::ifstream file(userData.path() / "brine-dart" / "best-time");
        double seconds = 0.0;
        file >> seconds;
        return seconds;
    }

    float shaderTime() const
    {
        const Shader& shader = game.world->fishShader;
        float value = -1.0f;
        glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "time"), &value);
        return value;
    }
};

TEST_F(GameRoundGLTest, TheSameSwimWinsInTheSameTimeAtFifteenAndSixtyFramesASecondWithTheGhostAlongside)
{
    swimTheRouteAndWin(fastFrame);
    const double fastWin = game.round->simulatedTime();
    ASSERT_GT(fastWin, 2.0) << "a swim of a few seconds";
    EXPECT_NEAR(keptBestTime(), fastWin, 0.001) << "the best time is the game's own time";

    release(GLFW_KEY_ENTER);
    ASSERT_TRUE(game.bestRunFish->hasRun()) << "the new game races the first one's run";
    const float farthestBestRun = swimTheRouteAndWin(slowFrame);
    EXPECT_NEAR(game.round->simulatedTime(), fastWin, PhysicsHandler::fixedStep + 1e-6)
        << "within one step at a quarter of the frame rate";
    EXPECT_LT(farthestBestRun, 0.5f) << "world units between the ghost and the fish swimming its path";
}

TEST_F(GameRoundGLTest, TheShadersClockRunsOnThroughANewGameAfterALongPause)
{
    frame(fastFrame);
    setPaused(window(), true);
    for (int i = 0; i < 3; ++i) {
        frame(10.0f, {}, false);
    }
    setPaused(window(), false);
    frame(fastFrame, {}, false);
    game.player->health = 0;
    frame(fastFrame, {}, false);
    ASSERT_TRUE(game.world->lost);
    const float before = shaderTime();

    release(GLFW_KEY_ENTER);
    frame(fastFrame, {}, false);
    EXPECT_NEAR(shaderTime(), before + fastFrame, 1e-3f) << "no jump by the time spent paused";
    EXPECT_EQ(game.round->simulatedTime(), PhysicsHandler::fixedStep) << "the new game's clock starts afresh";
}

} // namespace
