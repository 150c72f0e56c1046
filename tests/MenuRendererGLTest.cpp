/*
 * Draws the menu in a GL context and checks its layout at several window sizes, its colours read
 * back from the framebuffer, its answer to the pointer, the GL state it leaves and the heap
 * allocations of a frame. The fixture holds the menu, its recording host and the texts, while each
 * test builds its own renderer. Drawing a frame also feeds the pointer to the menu, so it can
 * change the selection or the page. The tests open a page, draw it, and only then read the boxes
 * the renderer reports, which are in window pixels counted from the top.
 */
#include "app/Game.h"
#include "hud/TextRenderer.h"
#include "language/GameLanguage.h"
#include "menu/MenuRenderer.h"
#include "support/AllocationCount.h"
#include "support/GlTestContext.h"
#include "support/MenuLayout.h"
#include "support/RecordingMenuHost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

MenuTexts sampleTexts()
{
    MenuTexts texts;
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        texts.keyLabels[i] = "Right Control";  // as wide as a key's name gets
        // Every second pad label is empty, so rows with and without one are laid out on the same
        // page.
        texts.padLabels[i] = i % 2 == 0 ? "Right Trigger" : "";
    }
    texts.help = {{{"Swim", "W A S D / Left stick"},
                   {"Turn", "Drag with the mouse / Right stick"},
                   {"Boost", "Space / A / Right Trigger"},
                   {"Menu", "P / Start"},
                   {"Quit", "Escape"}}};
    for (int i = 1; i <= 10; ++i) {
        texts.bestTimes.push_back({std::to_string(i) + "th", "123.4 s", "2026-12-31 21:05"});
    }
    return texts;
}

// The layout and allocation tests walk this list, so a page missing from it is not covered by
// either.
const std::vector<MenuPage> allPages = {MenuPage::Main,    MenuPage::Options,  MenuPage::Sound,
                                        MenuPage::Game,    MenuPage::Display,  MenuPage::Controls,
                                        MenuPage::BestTimes, MenuPage::Help};

class MenuRendererGLTest : public GlTestContext {
protected:
    // The size is set here because gtest runs the constructor before SetUp, where the base class
    // does its own preparation.
    MenuRendererGLTest()
    {
        width = 800;
        height = 800;
    }
    void SetUp() override
    {
        GlTestContext::SetUp();
        // Relative paths such as assets/fonts/none.ttf then resolve from the source tree, wherever
        // the test was started. A failure here is fatal, and gtest skips the test's body.
        ASSERT_EQ(chdir(BRINE_SOURCE_DIR), 0);
    }

    void draw(MenuRenderer& renderer, const MenuPointer& pointer = {})
    {
        renderer.render(menu, host, texts, pointer, 1.0f / 60.0f);
    }

    // Declared before the menu, which is constructed with it: members are initialised in this
    // order and destroyed in reverse.
    RecordingMenuHost host;
    Menu menu{host};
    MenuTexts texts = sampleTexts();
};

struct WindowSize {
    int width;
    int height;
};

// Found by gtest through the argument's namespace, so a failing case prints as 640 x 480 and not
// as raw bytes.
void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

// The parameter sizes only the renderer; the fixture's width and height stay 800. That is enough
// here because the test reads boxes and no pixels.
class MenuLayoutGLTest : public MenuRendererGLTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(MenuLayoutGLTest, EveryPageFitsTheWindowWithItsItemsApartAndLegible)
{
    const WindowSize size = GetParam();
    MenuRenderer renderer({size.width, size.height}, TextRenderer::fontFile);
    // The least size grows with the height: 16.8 pixels at 480 and 75.6 at 2160.
    EXPECT_GE(renderer.fontSize(), 0.035f * static_cast<float>(size.height)) << "text sized from the height";
    for (const MenuPage page : allPages) {
        openPage(menu, page);
        draw(renderer);
        const MenuBox panel = renderer.panelBox();
        EXPECT_GE(panel.min.x, 0.0f) << static_cast<int>(page);
        EXPECT_GE(panel.min.y, 0.0f) << static_cast<int>(page);
        EXPECT_LE(panel.max.x, static_cast<float>(size.width)) << static_cast<int>(page);
        EXPECT_LE(panel.max.y, static_cast<float>(size.height)) << static_cast<int>(page);
        const std::span<const MenuBox> boxes = renderer.itemBoxes();
        ASSERT_EQ(boxes.size(), menu.items().size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].min.x, panel.min.x);
            EXPECT_LE(boxes[i].max.x, panel.max.x);
            EXPECT_GE(boxes[i].min.y, panel.min.y);
            EXPECT_LE(boxes[i].max.y, panel.max.y) << "item " << i << " of page " << static_cast<int>(page);
            // Rows tall enough to read at this size: more than 2 % of the window's height.
            EXPECT_GT(boxes[i].max.y - boxes[i].min.y, 0.02f * static_cast<float>(size.height));
            if (i > 0) {
                // Boxes must come in order from top to bottom; touching edges are allowed.
                EXPECT_LE(boxes[i - 1].max.y, boxes[i].min.y) << "items " << i - 1 << " and " << i << " overlap";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayoutGLTest,
                         ::testing::Values(WindowSize{640, 480}, WindowSize{800, 800}, WindowSize{1920, 1080},
                                           WindowSize{3840, 2160}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in a test's
                             // name, so the spaces of PrintTo cannot be used here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(MenuRendererGLTest, DrawsATranslucentPanelWithTheChosenItemMarked)
{
    MenuRenderer renderer({width, height}, TextRenderer::fontFile);
    menu.show();
    // Red alone, so green and blue found later come from the menu, and red left under the panel
    // shows that it is translucent.
    glClearColor(0.6f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw(renderer);
    const MenuBox panel = renderer.panelBox();
    const MenuBox chosen = renderer.itemBoxes()[0];
    // Window pixels from the top; the framebuffer's rows run from the bottom.
    const auto at = [this](float x, float y) { return pixel(static_cast<int>(x), height - 1 - static_cast<int>(y)); };
    // Halfway between the window's corner and the panel's. 0.6 of 255 is 153, so an exact match
    // means nothing was blended there.
    const glm::u8vec4 outside = at(panel.min.x * 0.5f, panel.min.y * 0.5f);
    EXPECT_EQ(outside, glm::u8vec4(153, 0, 0, 255)) << "nothing outside the panel";
    // Close to the panel's left edge and between the first two rows, to sample the panel clear of
    // text and marker.
    const glm::u8vec4 behind = at(panel.min.x + 6.0f, (chosen.max.y + renderer.itemBoxes()[1].min.y) * 0.5f + 1.0f);
    EXPECT_GT(behind.r, 10) << "the game shows through the panel";
    EXPECT_LT(behind.r, 80);
    EXPECT_GT(behind.b, behind.g / 2);
    // The marker in the margin left of the chosen row, in the starfish's orange.
    const glm::u8vec4 marker = at(chosen.min.x - renderer.fontSize() * 0.45f, (chosen.min.y + chosen.max.y) * 0.5f);
    EXPECT_GT(marker.r, 200);
    EXPECT_GT(marker.g, 110);
    EXPECT_LT(marker.b, 110);
    // The same column beside the second row. Green tells the two apart: the background has none
    // and the marker more than 110.
    const glm::u8vec4 unmarked = at(chosen.min.x - renderer.fontSize() * 0.45f,
                                    (renderer.itemBoxes()[1].min.y + renderer.itemBoxes()[1].max.y) * 0.5f);
    EXPECT_LT(unmarked.g, 60) << "only the chosen row is marked";
}

TEST_F(MenuRendererGLTest, ACharacterTheFontLacksDrawsAsABox)
{
    // No Chinese in the game's font: the box stands in for it, an outline with nothing inside.
    texts.keyLabels[0] = "\u4E2D";
    MenuRenderer renderer({width, height}, TextRenderer::fontFile);
    openPage(menu, MenuPage::Controls);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw(renderer);
    // The title, the columns' heads Key and Pad, then the first row's label and its key.
    ASSERT_GT(renderer.texts().size(), 4u);
    const MenuBox key = renderer.texts()[4].text;
    // Guards the index above: the key must start right of the row's middle, so a changed drawing
    // order fails here instead of measuring another text.
    ASSERT_GT(key.min.x, renderer.itemBoxes()[0].min.x + 0.5f * (renderer.itemBoxes()[0].max.x - renderer.itemBoxes()[0].min.x));
    const float size = key.max.y - key.min.y;
    const auto bright = [this](int x, int y) { return pixel(x, height - 1 - y).r > 128; };
    // Where the box stands in the text's line, as the renderer places it.
    const int left = static_cast<int>(key.min.x + 0.07f * size);
    const int right = static_cast<int>(key.min.x + 0.52f * size);
    const int top = static_cast<int>(key.min.y + 0.25f * size);
    const int bottom = static_cast<int>(key.min.y + 0.9f * size);
    int ring = 0;
    int inside = 0;
    for (int y = top - 1; y <= bottom + 1; ++y) {
        for (int x = left - 1; x <= right + 1; ++x) {
            // Pixels more than 3 inside each edge count as the interior. The band around them
            // leaves room for the line's thickness and for rounding to whole pixels.
            const bool deep = x > left + 3 && x < right - 3 && y > top + 3 && y < bottom - 3;
            (deep ? inside : ring) += bright(x, y) ? 1 : 0;
        }
    }
    // Width plus height is half the outline's length. At a size of 40 the box is about 18 by 26,
    // so more than 44 bright pixels are needed of some 88.
    EXPECT_GT(ring, (right - left + bottom - top)) << "the box's outline";
    EXPECT_EQ(inside, 0) << "nothing inside the box";
}

TEST_F(MenuRendererGLTest, ThePointerChoosesWhereItMovesAndAClickActs)
{
    MenuRenderer renderer({width, height}, TextRenderer::fontFile);
    menu.show();
    draw(renderer);
    const MenuBox options = renderer.itemBoxes()[2];
    const glm::vec2 over = (options.min + options.max) * 0.5f;
    draw(renderer, {over, false});
    EXPECT_EQ(menu.selected(), 2);
    // The key moves the choice from 2 to 3. The next frame has the pointer at the same spot, and
    // must not pull the choice back to 2.
    menu.command(MenuCommand::Down);
    draw(renderer, {over, false});
    EXPECT_EQ(menu.selected(), 3) << "a pointer at rest leaves the keys their say";
    // A click takes two frames, pressed and then released. It acts on item 2 under the pointer,
    // although the keys left item 3 chosen.
    renderer.render(menu, host, texts, {over, true}, 0.016f);
    renderer.render(menu, host, texts, {over, false}, 0.016f);
    EXPECT_EQ(menu.page(), MenuPage::Options) << "clicked";
}

TEST_F(MenuRendererGLTest, PutsBackTheGlStateItChanges)
{
    MenuRenderer renderer({width, height}, TextRenderer::fontFile);
    openPage(menu, MenuPage::Sound);
    // Depth test, culling, line mode and the odd viewport all differ from GL's defaults, so a
    // renderer that reset the state instead of restoring it would fail.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glViewport(3, 4, 500, 600);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    draw(renderer);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Room for two values, since GL may return a front and a back mode for this query.
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 4, 500, 600}));
    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(vertexArray));
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // GL keeps an error until it is read, so this also catches one raised earlier, inside the
    // renderer's calls.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MenuRendererGLTest, AFrameOfAnyPageAllocatesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' allocator is not counted";
#endif
    // In English, and with every word looked up in a catalogue.
    GameLanguage german(std::string(BRINE_SOURCE_DIR) + "/assets/locale", "de");
    // The cast gives both list entries one type; a bare nullptr beside a pointer would not
    // compile.
    for (GameLanguage* language : {static_cast<GameLanguage*>(nullptr), &german}) {
        game.language = language;
        const std::string in = language != nullptr ? " in German" : "";
        MenuRenderer renderer({width, height}, TextRenderer::fontFile);
        for (const MenuPage page : allPages) {
            openPage(menu, page);
            // Frames to warm up: storage that grows on a page's first frames may allocate here,
            // before the count is taken.
            for (int frame = 0; frame < 5; ++frame) {
                draw(renderer, {{400.0f, 300.0f + 10.0f * static_cast<float>(frame)}, false});
            }
            const long before = allocationCount();
            for (int frame = 0; frame < 30; ++frame) {
                // The pointer moves every frame, through y from 300 to 304 and round again, so the
                // handling of movement is counted too.
                renderer.render(menu, host, texts, {{400.0f, 300.0f + static_cast<float>(frame % 5)}, false}, 0.016f);
            }
            EXPECT_EQ(allocationCount() - before, 0) << "page " << menu.title() << in;
        }
        // The card is drawn by a call of its own, so it gets its own frames to warm up before
        // counting.
        renderer.renderCard(texts, 0.016f);
        renderer.renderCard(texts, 0.016f);
        renderer.renderCard(texts, 0.016f);
        const long afterWarmUp = allocationCount();
        for (int frame = 0; frame < 30; ++frame) {
            renderer.renderCard(texts, 0.016f);
        }
        EXPECT_EQ(allocationCount() - afterWarmUp, 0) << "the card" << in;
    }
    // The language is a local object, so the global pointer must be cleared before the test ends
    // and destroys it.
    game.language = nullptr;
}

TEST_F(MenuRendererGLTest, WithoutTheGamesFontItStillDrawsInImGuisOwn)
{
    MenuRenderer renderer({width, height}, "assets/fonts/none.ttf");
    menu.show();
    draw(renderer);
    EXPECT_EQ(renderer.itemBoxes().size(), menu.items().size());
    // Rows must still be taller than the renderer's font size, so the fallback font may not shrink
    // the layout.
    EXPECT_GT(renderer.itemBoxes()[0].max.y - renderer.itemBoxes()[0].min.y, renderer.fontSize());
}

} // namespace
