#include "app/Game.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <gtest/gtest.h>

namespace {

float floatOf(const Shader& shader, const char* uniform)
{
    float value = -1.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, uniform), &value);
    return value;
}

int intOf(const Shader& shader, const char* uniform)
{
    int value = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, uniform), &value);
    return value;
}

// The game started with a brightness and a number of cel levels other than the defaults, and cel
// shading off.
class ShadingSettingsGLTest : public GameTestContext {
protected:
    ShadingSettingsGLTest()
    {
        startSettings.brightness = 2.0f;
        startSettings.celLevels = 3.5f;
        startSettings.celShading = false;
    }
};

TEST_F(ShadingSettingsGLTest, ReachTheFourLitShadersAndNotTheProceduralOne)
{
    frame(1.0f / 60.0f);  // sent once at start-up, they outlast the frames
    const WorldHandler& world = *game.world;
    for (const Shader* shader : {&world.textureShader, &world.lightmapShader, &world.fishShader,
                                 &world.collisionShader}) {
        EXPECT_EQ(floatOf(*shader, "brightness_factor"), 2.0f) << "program " << shader->id;
        EXPECT_EQ(floatOf(*shader, "celLevels"), 3.5f) << "program " << shader->id;
        EXPECT_EQ(intOf(*shader, "celShadingActivated"), 0) << "program " << shader->id;
    }
    // The procedural coral keeps its one flat colour: its program has no place for any of them.
    for (const char* uniform : {"brightness_factor", "celLevels", "celShadingActivated"}) {
        EXPECT_EQ(glGetUniformLocation(world.proceduralShader.id, uniform), -1) << uniform;
    }
}

} // namespace
