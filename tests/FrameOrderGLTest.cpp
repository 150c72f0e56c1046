#include "app/Game.h"
#include "input/Input.h"
#include "effects/Particle.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// The order in which a frame and the cel-shading key send their values to the shaders, seen by
// recording every program the game makes current.

namespace {

struct ProgramUse {
    GLuint program = 0;
    float particleAge = 0.0f;  // seconds: the first live particle's age when the program was made current
};

std::vector<ProgramUse>* recorded = nullptr;
PFNGLUSEPROGRAMPROC realUseProgram = nullptr;

void GLAPIENTRY recordUseProgram(GLuint program)
{
    recorded->push_back({program, liveParticles.empty() ? -1.0f : liveParticles.front()->elapsedTime});
    realUseProgram(program);
}

// Every program `work` makes current, in order.
std::vector<ProgramUse> programsUsedBy(const std::function<void()>& work)
{
    std::vector<ProgramUse> uses;
    recorded = &uses;
    realUseProgram = __glewUseProgram;
    __glewUseProgram = recordUseProgram;
    work();
    __glewUseProgram = realUseProgram;
    recorded = nullptr;
    return uses;
}

using FrameOrderGLTest = GameTestContext;

TEST_F(FrameOrderGLTest, TheCelShadingKeyReachesTheTextureFishCollisionAndLightmapShadersInTurn)
{
    const std::vector<ProgramUse> uses =
        programsUsedBy([this] { onKey(window(), GLFW_KEY_F4, 0, GLFW_RELEASE, 0); });
    std::vector<GLuint> programs;
    for (const ProgramUse& use : uses) {
        programs.push_back(use.program);
    }
    const WorldHandler& world = *game.world;
    EXPECT_EQ(programs, (std::vector<GLuint>{world.textureShader.id, world.fishShader.id, world.collisionShader.id,
                                             world.lightmapShader.id}));
}

// The particles advance between the camera and lights, which the lit shaders get first, and the
// clock, which goes to the animated shaders last.
TEST_F(FrameOrderGLTest, ParticlesAdvanceAfterTheCameraAndLightsAndBeforeTheTime)
{
    frame(1.0f / 60.0f);
    game.world->fireSystem.generateParticles(game.player->position() + game.player->front * 20.0f);
    frame(1.0f / 60.0f);
    const float ageBefore = liveParticles.front()->elapsedTime;
    const std::vector<ProgramUse> uses = programsUsedBy([this] { frame(0.1f, {}, false); });
    const float ageAfter = liveParticles.front()->elapsedTime;
    ASSERT_GT(ageAfter, ageBefore);

    const WorldHandler& world = *game.world;
    const GLuint collision = world.collisionShader.id;  // made current for the camera and lights only
    const auto lights =
        std::find_if(uses.begin(), uses.end(), [&](const ProgramUse& use) { return use.program == collision; });
    ASSERT_NE(lights, uses.end());
    EXPECT_EQ(lights->particleAge, ageBefore) << "the lights go out before the particles move";
    ASSERT_FALSE(uses.empty());
    EXPECT_EQ(uses.back().program, world.proceduralShader.id) << "the time goes last, to the procedural shader";
    EXPECT_EQ(uses.back().particleAge, ageAfter) << "the time goes out after the particles moved";
}

} // namespace
