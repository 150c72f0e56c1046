#include "app/Camera.h"
#include "app/Game.h"
#include "app/GameClock.h"
#include "app/WindowResize.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "hud/ScreenQuad.h"
#include "input/Input.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"
#include "render/Bloom.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// The game following its window's size in this process: a window made larger and of another shape
// by GLFW, and a HiDPI screen's framebuffer of twice the window's coordinates.

namespace {

constexpr float frameTime = 1.0f / 60.0f;

using WindowResizeGLTest = GameTestContext;

glm::ivec2 textureSize(GLuint texture)
{
    glm::ivec2 size{0};
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

glm::ivec4 viewport()
{
    glm::ivec4 box{0};
    glGetIntegerv(GL_VIEWPORT, &box.x);
    return box;
}

// Everything drawn is `size` pixels: the viewport, the bloom's scene target, the camera's shape, the
// HUD's projections.
void expectPictureOfSize(glm::ivec2 size)
{
    EXPECT_EQ(game.frameSize, size);
    EXPECT_EQ(viewport(), glm::ivec4(0, 0, size));
    for (const GLuint target : game.bloom->colorBuffers) {
        EXPECT_EQ(textureSize(target), size) << "bloom target " << target;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    EXPECT_FLOAT_EQ(game.camera->aspect, aspect);
    const Camera fresh(game.camera->fov, aspect, game.camera->near, game.camera->far);
    EXPECT_EQ(game.camera->projectionMatrix, fresh.projectionMatrix);
    const glm::mat4 pixels = ScreenQuad::pixelProjection(static_cast<float>(size.x), static_cast<float>(size.y));
    EXPECT_EQ(game.hud->textRenderer.projection, pixels);
    EXPECT_EQ(game.hud->guiRenderer.projection, pixels);
    EXPECT_EQ(glm::ivec2(game.hud->width, game.hud->height), size);
}

// Pixels of `image` (`width` wide, rows bottom to top) in the rectangle from `corner`, `size`
// pixels, for which `wanted` holds.
template <typename Wanted>
size_t countInside(const std::vector<glm::u8vec4>& image, int width, glm::ivec2 corner, glm::ivec2 size,
                   Wanted wanted)
{
    size_t found = 0;
    for (int y = corner.y; y < corner.y + size.y; ++y) {
        for (int x = corner.x; x < corner.x + size.x; ++x) {
            found += wanted(image[static_cast<size_t>(y) * width + x]) ? 1 : 0;
        }
    }
    return found;
}

bool greenSegment(glm::u8vec4 p)
{
    return p.g > p.r + 60 && p.g > p.b + 60;
}

bool starfishOrange(glm::u8vec4 p)
{
    return p.r > 180 && p.r > p.g + 50 && p.g > p.b + 30;
}

TEST_F(WindowResizeGLTest, AWindowMadeLargerAndWiderIsFilledWithTheHudInItsCornersAndTheMenuInside)
{
    const glm::ivec2 size{1200, 700};
    glfwSetWindowSize(window(), size.x, size.y);
    // The callback runs as the frames poll the window's events.
    for (int tries = 0; tries < 200 && game.frameSize != size; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frame(frameTime, {}, false);
    }
    ASSERT_EQ(game.frameSize, size) << "the framebuffer-size callback never came";
    EXPECT_EQ(game.windowSize, size);
    expectPictureOfSize(size);

    // The HUD where one made for 1200 x 700 puts it: the bar 5 % from the left and 88 % up, the icons
    // 75 % to 95 % across and 90 % up. (Five starfish would win the game.) The driver gives the
    // window's buffers their new size at a swap: the second frame drawn is the first of that size.
    game.player->starfishCount = 4;
    frame(frameTime);
    frame(frameTime);
    const std::vector<glm::u8vec4>& image = lastImage;
    ASSERT_EQ(image.size(), static_cast<size_t>(size.x * size.y));
    const GuiTexture& bar = game.hud->guiRenderer.healthBars[3];
    const glm::ivec2 barSize{bar.width, bar.height};
    EXPECT_GT(countInside(image, size.x, {60, 616}, barSize, greenSegment), static_cast<size_t>(bar.width * bar.height) / 4);
    // At its own size: a bar drawn for the old window and stretched to the new one would reach on.
    EXPECT_EQ(countInside(image, size.x, {60 + bar.width + 4, 616}, {bar.width / 3, bar.height}, greenSegment), 0u);
    const GuiTexture& icon = game.hud->guiRenderer.starfishIcons[0];
    const glm::ivec2 iconSize{icon.width, icon.height};
    for (const int column : {900, 960, 1020, 1080}) {
        EXPECT_GT(countInside(image, size.x, {column, 630}, iconSize, starfishOrange),
                  static_cast<size_t>(icon.width * icon.height) / 10)
            << "the icon at " << column;
    }

    // The menu's text sized from the new height, its panel in the middle of the new window.
    setPaused(window(), true);
    frame(frameTime);
    const MenuBox panel = game.menuRenderer->panelBox();
    EXPECT_EQ(game.menuRenderer->fontSize(), std::round(700.0f / 26.0f));
    EXPECT_GT(panel.min.x, 0.0f);
    EXPECT_GT(panel.min.y, 0.0f);
    EXPECT_LT(panel.max.x, static_cast<float>(size.x));
    EXPECT_LT(panel.max.y, static_cast<float>(size.y));
    EXPECT_NEAR((panel.min.x + panel.max.x) * 0.5f, 600.0f, 1.0f);
    EXPECT_NEAR((panel.min.y + panel.max.y) * 0.5f, 350.0f, 1.0f);
    EXPECT_GT(panel.max.x - panel.min.x, 400.0f) << "a panel sized for the larger text";

    // The end text across the middle of the new window.
    setPaused(window(), false);
    game.world->won = true;
    frame(frameTime);
    expectEndText("YOU WON!", "You Lost...");
}

TEST_F(WindowResizeGLTest, OnAHiDpiScreenThePictureTakesTheFramebuffersPixelsAndThePointerIsScaledToThem)
{
    // What GLFW reports there for the 800 x 800 pixels of this window: 400 x 400 in the cursor's units.
    followWindowSize({800, 800}, {400, 400});
    EXPECT_EQ(game.windowSize, glm::ivec2(400, 400));
    expectPictureOfSize({800, 800});
    EXPECT_EQ(game.menuRenderer->fontSize(), std::round(800.0f / 26.0f));

    setPaused(window(), true);
    frame(frameTime);
    const std::vector<MenuBox> items(game.menuRenderer->itemBoxes().begin(), game.menuRenderer->itemBoxes().end());
    ASSERT_GE(items.size(), 3u);
    for (const int item : {2, 1}) {
        // A cursor at window coordinates (x, y) points at the framebuffer's pixel (2x, 2y).
        const glm::vec2 middle = (items[static_cast<size_t>(item)].min + items[static_cast<size_t>(item)].max) * 0.5f;
        onCursorPos(window(), middle.x / 2.0f, middle.y / 2.0f);
        frame(frameTime);
        EXPECT_EQ(game.menu->menu.selected(), item);
    }
}

TEST_F(WindowResizeGLTest, AMinimisedWindowsZeroSizeChangesNothing)
{
    for (const glm::ivec2 empty : {glm::ivec2(0, 0), glm::ivec2(800, 0), glm::ivec2(0, 800)}) {
        followWindowSize(empty, empty);
        followWindowSize(empty, {800, 800});
        expectPictureOfSize({800, 800});
        EXPECT_EQ(game.windowSize, glm::ivec2(800, 800));
    }
    frame(frameTime);
    EXPECT_GT(countInside(lastImage, 800, {40, 704}, {100, 20}, greenSegment), 500u) << "the bar where it was";
}

} // namespace
