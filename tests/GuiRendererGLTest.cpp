/*
 * Draws the status images into an 800 x 800 GL window and reads the pixels back to see which
 * health bar and how many starfish icons appear, and where. The fixture first writes
 * single-coloured PNG files into a sandbox, then builds a GuiRenderer that loads them, so a colour
 * in the frame identifies the file it came from. Tests set the public counters, call render and
 * compare rectangles; some load an extra image and draw it alone. Standard output is captured as
 * well, since load failures are reported there.
 */
#include "hud/GuiRenderer.h"

#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace {

const glm::u8vec4 none(0, 0, 0, 0);
// One colour per bar, so the drawn bar tells which was chosen.
const glm::u8vec4 barColors[] = {{80, 80, 80, 255}, {255, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 0, 255}};
const glm::u8vec4 iconColor(255, 128, 0, 255);
// The position in this list is the health value and matches barColors: 0 is the empty bar, 3 the
// green one.
const char* const barFiles[] = {"healthbar_empty.png", "healthbar_red.png", "healthbar_yellow.png",
                                "healthbar_green.png"};

// Where the images sit in an 800 x 800 window: bar 100 x 20, icons 90 x 90 at a third (29 x 29).
const glm::ivec2 barCorner(40, 704);
const glm::ivec2 barSize(100, 20);
// The columns are 40 apart and an icon is 29 wide, which leaves 11 empty pixels between
// neighbours. The outside checks of expectRectangle need that gap.
const int iconColumns[] = {600, 640, 680, 720, 760};
const int iconRow = 720;
const int iconSize = 29;

std::vector<glm::u8vec4> filled(int width, int height, glm::u8vec4 color)
{
    return std::vector<glm::u8vec4>(static_cast<size_t>(width) * height, color);
}

class GuiRendererGLTest : public GlTestContext {
protected:
    // The files must be in place before SetUp builds the renderer, which loads them.
    GuiRendererGLTest()
    {
        width = 800;
        height = 800;
        for (int i = 0; i < 4; ++i) {
            sandbox.writePng(std::string("assets/textures/gui/") + barFiles[i], barSize.x, barSize.y,
                             filled(barSize.x, barSize.y, barColors[i]));
        }
        sandbox.writePng("assets/textures/gui/starfish2_min.png", 90, 90, filled(90, 90, iconColor));
    }

    void SetUp() override
    {
        // The base class goes first because the renderer creates GL objects and needs the context.
        GlTestContext::SetUp();
        StdoutCapture capture;
        gui = std::make_unique<GuiRenderer>(static_cast<float>(width), static_cast<float>(height));
        ASSERT_EQ(capture.text(), "");
    }

    // Expects the rectangle [corner, corner + size) filled with `color` and its outside ring empty.
    void expectRectangle(const std::vector<glm::u8vec4>& frame, glm::ivec2 corner, glm::ivec2 size,
                         glm::u8vec4 color) const
    {
        // Samples five points inside and five just outside instead of scanning the area. For the
        // bar at (40, 704) of size 100 x 20 the far inside corner is (139, 723) and the outside
        // one (140, 724). There is no bounds check, so the rectangle must keep a pixel's distance
        // from the frame edge. With the colour none it checks that the area is empty.
        const auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * width + x]; };
        for (const glm::ivec2 inside : {corner, corner + size - 1, corner + glm::ivec2(size.x - 1, 0),
                                        corner + glm::ivec2(0, size.y - 1), corner + size / 2}) {
            EXPECT_EQ(at(inside.x, inside.y), color) << "inside at " << inside.x << ", " << inside.y;
        }
        for (const glm::ivec2 outside : {corner - 1, corner + size, corner + glm::ivec2(size.x, 0),
                                         corner + glm::ivec2(0, size.y), corner + glm::ivec2(-1, size.y / 2)}) {
            EXPECT_EQ(at(outside.x, outside.y), none) << "outside at " << outside.x << ", " << outside.y;
        }
    }

    AssetSandbox sandbox{"assets/shader"};
    std::unique_ptr<GuiRenderer> gui;
};

TEST_F(GuiRendererGLTest, PlacesTheNineImagesByWindowFractions)
{
    ASSERT_EQ(gui->healthBars.size(), 4u);
    ASSERT_EQ(gui->starfishIcons.size(), 5u);
    for (const GuiTexture& bar : gui->healthBars) {
        EXPECT_EQ(glm::ivec4(bar.x, bar.y, bar.width, bar.height), glm::ivec4(barCorner, barSize));
    }
    std::set<GLuint> iconTextures;
    for (size_t i = 0; i < 5; ++i) {
        const GuiTexture& icon = gui->starfishIcons[i];
        EXPECT_EQ(glm::ivec4(icon.x, icon.y, icon.width, icon.height),
                  glm::ivec4(iconColumns[i], iconRow, iconSize, iconSize));
        iconTextures.insert(icon.texture);
    }
    // The icon file is loaded once per icon.
    EXPECT_EQ(iconTextures.size(), 5u);
}

TEST_F(GuiRendererGLTest, BeforeAnyCountIsCopiedItShowsAFullBarAndNoStarfish)
{
    gui->render();
    const std::vector<glm::u8vec4> frame = pixels();
    expectRectangle(frame, barCorner, barSize, barColors[3]);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        expectRectangle(frame, {iconColumns[i], iconRow}, glm::ivec2(iconSize), none);
    }
}

// Shown values are kept apart from the counters because counters outside the range are clamped:
// health 7 shows bar 3 and -2 shows bar 0, while 9 starfish show 5 icons and -1 shows none.
struct StatusCase {
    const char* label;
    int health;
    int starfishCount;
    int shownBar;
    int shownIcons;
};

std::ostream& operator<<(std::ostream& out, const StatusCase& status)
{
    return out << status.label;
}

class GuiStatusGLTest : public GuiRendererGLTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(GuiStatusGLTest, DrawsTheBarOfTheHealthAndOneIconPerStarfish)
{
    gui->health = GetParam().health;
    gui->starfishCount = GetParam().starfishCount;
    StdoutCapture capture;
    gui->render();
    // GL errors in this context are printed to standard output too, so an empty capture also means
    // that render caused no reported error.
    EXPECT_EQ(capture.text(), "");

    const std::vector<glm::u8vec4> frame = pixels();
    expectRectangle(frame, barCorner, barSize, barColors[GetParam().shownBar]);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        expectRectangle(frame, {iconColumns[i], iconRow}, glm::ivec2(iconSize),
                        i < GetParam().shownIcons ? iconColor : none);
    }
}

INSTANTIATE_TEST_SUITE_P(Counters, GuiStatusGLTest,
                         ::testing::Values(StatusCase{"start", 3, 0, 3, 0}, StatusCase{"twoLivesOneStar", 2, 1, 2, 1},
                                           StatusCase{"oneLifeFourStars", 1, 4, 1, 4},
                                           StatusCase{"noLifeFiveStars", 0, 5, 0, 5},
                                           StatusCase{"aboveTheRange", 7, 9, 3, 5},
                                           StatusCase{"belowTheRange", -2, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GuiRendererGLTest, ImagesStayFilledInTheWireframeView)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gui->starfishCount = 1;
    gui->render();
    const std::vector<glm::u8vec4> frame = pixels();
    expectRectangle(frame, barCorner, barSize, barColors[3]);
    expectRectangle(frame, {iconColumns[0], iconRow}, glm::ivec2(iconSize), iconColor);
    // Two elements, because GL may return a front and a back mode for this query.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "the world goes on drawing lines";
}

TEST_F(GuiRendererGLTest, HiddenDrawsNothing)
{
    gui->visible = false;
    gui->render();
    for (const glm::u8vec4& value : pixels()) {
        // ASSERT stops at the first drawn pixel; EXPECT could report up to 640000 of them.
        ASSERT_EQ(value, none);
    }
}

TEST_F(GuiRendererGLTest, ImagesKeepTheirFileTopUp)
{
    std::vector<glm::u8vec4> image = filled(10, 10, glm::u8vec4(0, 0, 255, 255));
    std::fill(image.begin(), image.begin() + 50, glm::u8vec4(255, 0, 0, 255));   // first five rows red
    sandbox.writePng("assets/textures/gui/split.png", 10, 10, image);
    // Scaled by 4, the 10 x 10 image covers x 100 to 139 and y 200 to 239, with the colours
    // meeting at y = 220. The first file rows must land at the larger y, so 235 is red and 205 is
    // blue.
    const GuiTexture split = gui->loadTexture("assets/textures/gui/split.png", 100.0f, 200.0f, 4.0f);

    // drawQuad is called here outside render, so the test activates the shader and binds the quad
    // itself.
    gui->shader.activate();
    glBindVertexArray(gui->quad.vao);
    gui->drawQuad(split);
    glBindVertexArray(0);
    EXPECT_EQ(pixel(120, 235), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(120, 205), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GuiRendererGLTest, ImagesWithoutAlphaLoadAsOpaque)
{
    // A row of 7 RGB pixels is 21 bytes, not a multiple of GL's default unpack alignment of 4, so
    // an upload of tightly packed RGB rows that ignored this would skew the image.
    const std::vector<glm::u8vec3> rgb(static_cast<size_t>(7 * 5), glm::u8vec3(10, 200, 30));
    const std::string file = (sandbox.path() / "assets/textures/gui/rgb.png").string();
    ASSERT_NE(stbi_write_png(file.c_str(), 7, 5, 3, rgb.data(), 7 * 3), 0);
    const GuiTexture image = gui->loadTexture("assets/textures/gui/rgb.png", 300.0f, 300.0f, 2.0f);
    EXPECT_EQ(glm::ivec2(image.width, image.height), glm::ivec2(14, 10));

    gui->shader.activate();
    glBindVertexArray(gui->quad.vao);
    gui->drawQuad(image);
    glBindVertexArray(0);
    expectRectangle(pixels(), {300, 300}, {14, 10}, glm::u8vec4(10, 200, 30, 255));
}

// Drawn at about their own size and minified linearly, the images have no use for mipmaps.
TEST_F(GuiRendererGLTest, ImagesKeepOnlyTheirOwnLevel)
{
    const GuiTexture image = gui->loadTexture("assets/textures/gui/starfish2_min.png", 0.0f, 0.0f, 0.33f);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    GLint level0 = 0;
    // Starts at -1 so that the 0 expected below must come from the query, which gives width 0 for
    // a level that does not exist.
    GLint level1 = -1;
    GLint minification = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(level0, 90);
    EXPECT_EQ(level1, 0);
    EXPECT_EQ(minification, GL_LINEAR);
}

TEST_F(GuiRendererGLTest, AnUnreadableImageReportsAndHasNoSize)
{
    sandbox.writeFile("assets/textures/gui/broken.png", "this is no image");
    // One path has no file and the other has a file that is not an image; both must end the same
    // way. A texture name is still created, the size is 0, and the position is cut to whole
    // pixels: 12.9 becomes 12 and 34.5 becomes 34.
    for (const std::string path : {"assets/textures/gui/missing.png", "assets/textures/gui/broken.png"}) {
        SCOPED_TRACE(path);
        StdoutCapture capture;
        const GuiTexture image = gui->loadTexture(path, 12.9f, 34.5f, 1.0f);
        EXPECT_EQ(capture.text(), "Failed to load texture\n");
        EXPECT_NE(image.texture, 0u);
        EXPECT_EQ(glm::ivec4(image.x, image.y, image.width, image.height), glm::ivec4(12, 34, 0, 0));
    }
}

TEST_F(GuiRendererGLTest, AMissingBarLeavesTheOthersDrawn)
{
    // The fixture's own renderer has already loaded its bars, so the removal affects just the one
    // built below.
    std::filesystem::remove(sandbox.path() / "assets/textures/gui/healthbar_yellow.png");
    StdoutCapture capture;
    GuiRenderer partial(static_cast<float>(width), static_cast<float>(height));
    EXPECT_EQ(capture.text(), "Failed to load texture\n");

    partial.starfishCount = 1;
    for (int health = 0; health <= 3; ++health) {
        SCOPED_TRACE("health " + std::to_string(health));
        // Clears the previous bar, which would otherwise still be visible at health 2, where
        // nothing is drawn over it.
        glClear(GL_COLOR_BUFFER_BIT);
        partial.health = health;
        partial.render();
        const std::vector<glm::u8vec4> frame = pixels();
        if (health == 2) {
            // The failed bar keeps its place in the list: health 2 shows a gap, and health 3 still
            // finds the green bar.
            EXPECT_EQ(frame[static_cast<size_t>(barCorner.y + 5) * width + barCorner.x + 5], none);
        } else {
            expectRectangle(frame, barCorner, barSize, barColors[health]);
        }
        expectRectangle(frame, {iconColumns[0], iconRow}, glm::ivec2(iconSize), iconColor);
    }
}

} // namespace
