/*
 * Feeds made-up GLFW events straight into the game's input callbacks and checks what they change
 * in OpenGL state, shader uniforms and the shared game, input and settings objects. No real key or
 * mouse is involved, so each test is a script whose order of events matters: a release means
 * something different depending on what was pressed before it and when the game was decided. Where
 * the outcome depends on the game moving on, a test calls frame() between events. One table-driven
 * test covers the function-key switches; the others cover held keys, mouse turning, the wheel,
 * replaying and full screen.
 */
#include "app/Camera.h"
#include "platform/FullScreen.h"
#include "app/Game.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "input/Input.h"
#include "app/Settings.h"
#include "hud/Hud.h"
#include "render/Bloom.h"
#include "support/FullScreenGameTestContext.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using InputGLTest = GameTestContext;
using InputFullScreenGLTest = FullScreenGameTestContext;

GLint polygonMode()
{
    // The query may write two values, front and back, so a single int could be overrun. The front
    // one is returned.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

GLint celShadingOf(const Shader& shader)
{
    // If the uniform is not found, the query fails and leaves -1 in place, which matches neither
    // the on nor the off value the tests compare with.
    GLint value = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "celShadingActivated"), &value);
    return value;
}

float celLevelsOf(const Shader& shader)
{
    float value = -1.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "celLevels"), &value);
    return value;
}

// The four shaders that take the cel-shading switch.
std::array<const Shader*, 4> litShaders()
{
    // The pointers refer to members of the current world, so they are good only as long as that
    // world exists.
    const WorldHandler& world = *game.world;
    return {&world.textureShader, &world.fishShader, &world.collisionShader, &world.lightmapShader};
}

struct SwitchCase {
    const char* name;
    int key;
    // Evaluated at each call: the table is built during static initialization, before a test has
    // set up a game, so the lambdas must look up the globals late.
    std::function<bool()> state;  // the switch the key flips
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const SwitchCase& switchCase, std::ostream* out)
{
    *out << switchCase.name;
}

// F5 has two rows because one release flips two separate flags, and each needs its own check. The
// names become test name suffixes, so they must be unique and purely alphanumeric.
const SwitchCase switchCases[] = {
    {"F1Wireframe", GLFW_KEY_F1, [] { return polygonMode() == GL_LINE; }},
    {"F2Culling", GLFW_KEY_F2, [] { return glIsEnabled(GL_CULL_FACE) == GL_TRUE; }},
    {"F3CollisionShapes", GLFW_KEY_F3, [] { return game.world->showCollisionShapes; }},
    {"F4CelShading", GLFW_KEY_F4, [] { return celShadingOf(game.world->textureShader) == 1; }},
    {"F5HudText", GLFW_KEY_F5, [] { return game.hud->textRenderer.visible; }},
    {"F5HudImages", GLFW_KEY_F5, [] { return game.hud->guiRenderer.visible; }},
    {"F6Bloom", GLFW_KEY_F6, [] { return game.bloom->enabled; }},
};

// GameTestContext supplies the game; the second base adds GetParam(), which a plain fixture lacks.
class InputSwitchGLTest : public GameTestContext, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(InputSwitchGLTest, EachReleaseFlipsOncePressesAndRepeatsDoNothing)
{
    const SwitchCase& c = GetParam();
    const bool initial = c.state();
    onKey(window(), c.key, 0, GLFW_PRESS, 0);
    onKey(window(), c.key, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(c.state(), initial) << "holding the key changes nothing";
    onKey(window(), c.key, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(c.state(), !initial);
    // A second release with no press before it flips back. For F2, culling goes on, off, on.
    onKey(window(), c.key, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(c.state(), initial);
}

INSTANTIATE_TEST_SUITE_P(Keys, InputSwitchGLTest, ::testing::ValuesIn(switchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(InputGLTest, StartStateMatchesTheSwitches)
{
    EXPECT_EQ(polygonMode(), GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(game.world->showCollisionShapes);
    for (const Shader* shader : litShaders()) {
        EXPECT_EQ(celShadingOf(*shader), 1);
        EXPECT_EQ(celLevelsOf(*shader), 5.0f);
    }
}

TEST_F(InputGLTest, CelShadingKeyReachesAllFourLitShadersAtOnceAndKeepsTheLevels)
{
    // The F4 row of the table looks at textureShader alone; this release must show up in all four.
    onKey(window(), GLFW_KEY_F4, 0, GLFW_RELEASE, 0);
    for (const Shader* shader : litShaders()) {
        EXPECT_EQ(celShadingOf(*shader), 0);
        EXPECT_EQ(celLevelsOf(*shader), 5.0f);
    }
}

TEST_F(InputGLTest, EscapeClosesOnRelease)
{
    onKey(window(), GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(glfwWindowShouldClose(window()));
    onKey(window(), GLFW_KEY_ESCAPE, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(glfwWindowShouldClose(window()));
}

TEST_F(InputGLTest, HeldKeysAreTheKeysDownAsTheirCallbacksTold)
{
    onKey(window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    onKey(window(), GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
    onKey(window(), GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    HeldKeys held = readHeldKeys();
    EXPECT_TRUE(held.forward && held.boost && held.quit);
    EXPECT_FALSE(held.back || held.left || held.right);
    onKey(window(), GLFW_KEY_W, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(readHeldKeys().forward);
    // Space was never released, so boost turns false here because of the pause and not because of
    // the key.
    onKey(window(), GLFW_KEY_P, 0, GLFW_RELEASE, 0);
    held = readHeldKeys();
    EXPECT_FALSE(held.boost) << "no boost while paused";
    EXPECT_TRUE(held.quit) << "Escape quits whenever";
}

// Enter pressed in play and let go once the game is lost is no wish for a new game yet.
TEST_F(InputGLTest, APlayAgainKeyPressedBeforeTheDecisionDoesNotPlayAgain)
{
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    game.player->health = 0;
    // Zero health alone does not decide the game; this frame sets lost, which places the earlier
    // press before the decision and the coming release after it.
    frame(1.0f / 60.0f, {}, false);
    ASSERT_TRUE(game.world->lost);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(game.world->lost);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(game.world->lost) << "pressed once decided: a new game";
}

TEST_F(InputFullScreenGLTest, FirstCursorEventNeverTurns)
{
    onCursorPos(window(), 700.0, 20.0);
    EXPECT_EQ(game.player->yaw, -90.0f);
    EXPECT_EQ(game.player->pitch, 0.0f);
    EXPECT_EQ(input.lastX, 700.0f);
    EXPECT_EQ(input.lastY, 20.0f);
}

TEST_F(InputFullScreenGLTest, FullScreenMouseTurnsWithTheOffsets)
{
    onCursorPos(window(), 400.0, 400.0);
    // 50 pixels right give 5 degrees of yaw, a tenth of a degree per pixel. Window y grows
    // downwards, so 400 to 380 is upward and raises pitch by 2.
    onCursorPos(window(), 450.0, 380.0);  // right and up
    EXPECT_FLOAT_EQ(game.player->yaw, -90.0f + 5.0f);
    EXPECT_FLOAT_EQ(game.player->pitch, 2.0f);
}

TEST_F(InputGLTest, WindowedMouseTurnsOnlyWhileDraggingAndAgainstTheDrag)
{
    onCursorPos(window(), 100.0, 100.0);
    onCursorPos(window(), 300.0, 50.0);
    EXPECT_EQ(game.player->yaw, -90.0f) << "no button, no turn";
    EXPECT_EQ(input.lastX, 300.0f) << "but the position is tracked, so a drag starts without a jump";

    onMouseButton(window(), GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    onCursorPos(window(), 320.0, 50.0);
    EXPECT_EQ(game.player->yaw, -90.0f) << "only the left button drags";

    onMouseButton(window(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    // Measured from 320, 50: 20 pixels right turn yaw by -2 and 10 down raise pitch by 1, both
    // opposite in sign to full screen. Had the right-button move not been tracked, the yaw change
    // would be -4.
    onCursorPos(window(), 340.0, 60.0);  // right and down
    EXPECT_FLOAT_EQ(game.player->yaw, -90.0f - 2.0f);
    EXPECT_FLOAT_EQ(game.player->pitch, 1.0f);

    onMouseButton(window(), GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    onCursorPos(window(), 500.0, 500.0);
    EXPECT_FLOAT_EQ(game.player->yaw, -92.0f);
}

TEST_F(InputGLTest, ScrollSetsTheFollowDistanceWithinFiveToFifty)
{
    Camera& camera = *game.camera;
    // The distance starts at 10 and drops by one per wheel unit, giving 8. The next scroll would
    // reach -92 and stops at 5; the last would reach 1005 and stops at 50.
    onScroll(window(), 0.0, 2.0);
    EXPECT_EQ(camera.followDistance, 8.0f) << "forward brings the camera closer";
    onScroll(window(), 0.0, 100.0);
    EXPECT_EQ(camera.followDistance, 5.0f);
    onScroll(window(), 7.0, -1000.0);
    EXPECT_EQ(camera.followDistance, 50.0f);
}

TEST_F(InputFullScreenGLTest, DecidedGameStopsTurningButKeysAndWheelStillWork)
{
    game.player->freeze();
    onCursorPos(window(), 0.0, 0.0);
    // Two events are needed, since the first one turns nothing even in a running game. Without the
    // freeze this move would turn yaw by 50 degrees.
    onCursorPos(window(), 500.0, 500.0);
    EXPECT_EQ(game.player->yaw, -90.0f);
    onKey(window(), GLFW_KEY_F3, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(game.world->showCollisionShapes);
    onScroll(window(), 0.0, 1.0);
    EXPECT_EQ(game.camera->followDistance, 9.0f);
}

// Alt+Enter on the end screen switches to the window and back and never also plays again: not its
// press, its repeats or its release, nor the Enter's release once Alt is let go first.
TEST_F(InputFullScreenGLTest, AltEnterInTheEndCountdownSwitchesTheWindowAndDoesNotPlayAgain)
{
    game.player->health = 0;
    frame(1.0f / 60.0f, {}, false);
    ASSERT_TRUE(game.world->lost);
    const int gameNumber = game.round->number();
    ASSERT_TRUE(isFullScreen(window()));
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_PRESS, GLFW_MOD_ALT);
    EXPECT_FALSE(isFullScreen(window()));
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_REPEAT, GLFW_MOD_ALT);
    // No Alt modifier here: Alt was let go first, so this release looks just like that of a plain
    // Enter.
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0);
    // Gives a wrongly requested new game a frame to begin before the round number is compared.
    frame(1.0f / 60.0f, {}, false);
    EXPECT_EQ(game.round->number(), gameNumber);
    EXPECT_TRUE(game.world->lost);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_PRESS, GLFW_MOD_ALT);
    EXPECT_TRUE(isFullScreen(window())) << "and back";
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_RELEASE, GLFW_MOD_ALT);
    frame(1.0f / 60.0f, {}, false);
    EXPECT_EQ(game.round->number(), gameNumber);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    onKey(window(), GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0);
    frame(1.0f / 60.0f, {}, false);
    EXPECT_EQ(game.round->number(), gameNumber + 1) << "a plain Enter plays again";
}

// A player who gives F11 to an action gets that action from it, not the full-screen switch
// (Alt+Enter still switches).
class InputF11BoundGLTest : public GameTestContext {
protected:
    // GoogleTest constructs the fixture before it calls SetUp or the test body, so the binding is
    // in place by then.
    InputF11BoundGLTest() { startSettings.keys.set(Action::Hud, GLFW_KEY_F11); }
};

TEST_F(InputF11BoundGLTest, F11GivenToTheHudSwitchesTheHudAndNotFullScreen)
{
    // Confirms that the binding reached the live settings; without it the checks below would say
    // nothing about a rebound F11.
    ASSERT_EQ(settings.keys.actionOf(GLFW_KEY_F11), std::optional(Action::Hud));
    const bool shown = game.hud->textRenderer.visible;
    onKey(window(), GLFW_KEY_F11, 0, GLFW_PRESS, 0);
    onKey(window(), GLFW_KEY_F11, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(isFullScreen(window()));
    EXPECT_EQ(game.hud->textRenderer.visible, !shown);
}

} // namespace
