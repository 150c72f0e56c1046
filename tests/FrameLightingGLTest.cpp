/*
 * Runs frames through the shared game fixture, then reads uniforms back from the GL programs, so
 * the checks see what each shader holds after a frame. The small readers start from a value that a
 * missing uniform leaves untouched, which makes its absence show up as a mismatch. The tests cover
 * the camera and lights, the clock, and the boost speed; the latter two depend on values carried
 * over from one frame to the next.
 */
#include "app/Camera.h"
#include "app/Game.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <utility>

namespace {

using FrameLightingGLTest = GameTestContext;

// Whether the program kept the uniform: the lightmap and collision shaders do without the lamp.
bool declares(const Shader& shader, const char* uniform)
{
    return glGetUniformLocation(shader.id, uniform) != -1;
}

glm::vec3 vec3Of(const Shader& shader, const char* uniform)
{
    // With location -1, glGetUniformfv only raises a GL error and writes nothing, so the -1 stays
    // and can't match a colour or attenuation expected here.
    glm::vec3 value(-1.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, uniform), glm::value_ptr(value));
    return value;
}

float floatOf(const Shader& shader, const char* uniform)
{
    float value = -1.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, uniform), &value);
    return value;
}

glm::mat4 mat4Of(const Shader& shader, const char* uniform)
{
    // A missing matrix reads as all zeros, which no usable view-projection equals.
    glm::mat4 value(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, uniform), glm::value_ptr(value));
    return value;
}

TEST_F(FrameLightingGLTest, LitShadersHoldTheFramesCameraAndLights)
{
    game.player->turn(200.0f, -100.0f);
    frame(1.0f / 60.0f, {.forward = true});
    Camera& camera = *game.camera;
    // Read after the frame and multiplied in the order projection, view; the exact comparisons
    // below need the same product.
    const glm::mat4 viewProjection = camera.projectionMatrix * camera.viewMatrix;
    const WorldHandler& world = *game.world;
    const std::pair<const char*, glm::vec3> vectors[] = {
        {"camera_world", camera.position},
        {"dirL.color", glm::vec3(0.8f)},
        {"dirL.direction", glm::vec3(0.0f, -1.0f, 0.0f)},
        {"pointL.color", glm::vec3(1.0f)},
        {"pointL.position", glm::vec3(0.0f, 45.0f, 0.0f)},
        {"pointL.attenuation", glm::vec3(1.0f, 0.4f, 0.1f)},
    };
    // The loop further down skips uniforms a shader lacks. Requiring them all in the texture
    // shader keeps a renamed uniform from being skipped everywhere unnoticed.
    for (const auto& [uniform, value] : vectors) {
        EXPECT_TRUE(declares(world.textureShader, uniform)) << uniform;
    }
    for (const Shader* shader : {&world.textureShader, &world.lightmapShader, &world.fishShader,
                                 &world.collisionShader}) {
        EXPECT_EQ(mat4Of(*shader, "viewProjMatrix"), viewProjection);
        EXPECT_EQ(floatOf(*shader, "brightness_factor"), 1.0f);
        for (const auto& [uniform, value] : vectors) {
            if (declares(*shader, uniform)) {
                EXPECT_EQ(vec3Of(*shader, uniform), value) << uniform;
            }
        }
    }
    EXPECT_EQ(mat4Of(world.proceduralShader, "viewProjMatrix"), viewProjection);
    EXPECT_EQ(vec3Of(world.proceduralShader, "color"), glm::vec3(0.5f, 0.1f, 0.5f));
    // The camera used is the one placed behind the fish this frame.
    EXPECT_NEAR(glm::distance(camera.position, game.player->position()), camera.followDistance, 1e-4f);
}

TEST_F(FrameLightingGLTest, TimeIsTheFramesClockOnTheFourAnimatedShaders)
{
    frame(0.25f);
    frame(0.5f);
    const WorldHandler& world = *game.world;
    for (const Shader* shader : {&world.textureShader, &world.lightmapShader, &world.fishShader,
                                 &world.proceduralShader}) {
        // 0.25, 0.5 and their sum are exact in binary, so no tolerance is needed.
        EXPECT_EQ(floatOf(*shader, "time"), 0.75f);
    }
}

struct BoostFrame {
    float deltaTime;
    bool space;
    float speedDelta;  // the fish's speed above cruise after the frame, world units per second
};

TEST_F(FrameLightingGLTest, TheFishShaderHoldsTheSpeedABoostAdds)
{
    // 60 t^2 with t the seconds of boost left: the fish's tail beats faster while it lasts.
    const BoostFrame frames[] = {{1.0f / 60.0f, true, 58.016667f}, {0.5f, false, 14.016667f}, {0.5f, false, 0.0f}};
    // After 1/60 s of a one-second boost t is 0.98333 and 60 t^2 is 58.0167; half a second later t
    // is 0.48333, giving 14.0167. The last frame outlasts the boost, and the speed must stop at 0
    // instead of growing again with the square of a negative t.
    for (const BoostFrame& boost : frames) {
        frame(boost.deltaTime, {.forward = true, .boost = boost.space}, false);
        const float held = floatOf(game.world->fishShader, "speedDelta");
        EXPECT_NEAR(held, boost.speedDelta, 1e-3f);
    }
}

} // namespace
