#include "game/Player.h"

#include "support/GlTestContext.h"
#include "support/PhysicsScene.h"
#include "support/StdoutCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float frameTime = 1.0f / 60.0f;

struct FreezeCase {
    const char* label;
    bool frozen;
    bool swims;   // W moves the fish
    bool closes;  // Escape asks the window to close
};

// The fish in the empty tank with a real window, so that Escape has something to close.
class PlayerFreezeGLTest : public GlTestContext, public ::testing::WithParamInterface<FreezeCase> {
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        addTankPlanes(physics);
        StdoutCapture capture;  // no fish model here: the player steers without it
        player = std::make_unique<Player>("no-such-fish.obj", physics);
    }

    PhysicsHandler physics;
    std::unique_ptr<Player> player;
};

TEST_P(PlayerFreezeGLTest, ADecidedGameIgnoresSteeringAndEscape)
{
    if (GetParam().frozen) {
        player->freeze();
    }
    const glm::vec3 before = player->position();
    // One frame as the main loop runs it, W and Escape held.
    player->update(window, {.forward = true, .quit = true}, frameTime);
    physics.dynamicsWorld->stepSimulation(frameTime, 1, frameTime);
    player->updateModelMatrix();

    const float moved = glm::distance(player->position(), before);
    if (GetParam().swims) {
        EXPECT_GT(moved, 0.3f);
    } else {
        EXPECT_EQ(moved, 0.0f);
    }
    EXPECT_EQ(glfwWindowShouldClose(window) == GLFW_TRUE, GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(States, PlayerFreezeGLTest,
                         ::testing::Values(FreezeCase{"playing", false, true, true},
                                           FreezeCase{"decided", true, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
