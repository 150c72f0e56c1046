#include "hud/TextRenderer.h"

#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The metrics FreeType gives for one character of the game font at 48 pixels.
struct GlyphMetrics {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    long advance = 0;   // 1/64 pixel
};

GlyphMetrics readMetrics(char code)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    GlyphMetrics metrics;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, BRINE_SOURCE_DIR "/assets/fonts/arial.ttf", 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 48);
    EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER), 0);
    metrics = {static_cast<int>(face->glyph->bitmap.width), static_cast<int>(face->glyph->bitmap.rows),
               face->glyph->bitmap_left, face->glyph->bitmap_top, face->glyph->advance.x};
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return metrics;
}

class TextRendererGLTest : public GlTestContext {
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        StdoutCapture capture;
        text = std::make_unique<TextRenderer>(static_cast<float>(width), static_cast<float>(height));
        ASSERT_EQ(capture.text(), "");
    }

    // Whether any pixel of the frame is lit.
    bool anythingDrawn() const
    {
        const std::vector<glm::u8vec4> frame = pixels();
        return std::any_of(frame.begin(), frame.end(), [](const glm::u8vec4& value) { return value.r > 0; });
    }

    AssetSandbox sandbox{"assets/shader", "assets/fonts"};
    std::unique_ptr<TextRenderer> text;
};

class TextLayoutGLTest : public TextRendererGLTest, public ::testing::WithParamInterface<float> {};

TEST_P(TextLayoutGLTest, QuadsFollowTheFontMetricsAndWholePixelAdvances)
{
    const float scale = GetParam();
    const std::string line = "Ag W,!";
    const std::vector<GlyphQuad> quads = text->layoutText(line, 10.0f, 20.0f, scale);
    ASSERT_EQ(quads.size(), line.size());

    float pen = 10.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(std::string("character '") + line[i] + "'");
        const GlyphMetrics metrics = readMetrics(line[i]);
        const float left = pen + static_cast<float>(metrics.left) * scale;
        const float bottom = 20.0f - static_cast<float>(metrics.rows - metrics.top) * scale;
        const float right = left + static_cast<float>(metrics.width) * scale;
        const float top = bottom + static_cast<float>(metrics.rows) * scale;
        const std::array<float, 24> expected = {left,  top,    0, 0, left,  bottom, 0, 1, right, bottom, 1, 1,
                                                left,  top,    0, 0, right, bottom, 1, 1, right, top,    1, 0};
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_FLOAT_EQ(quads[i].vertices[k], expected[k]) << "float " << k;
        }
        EXPECT_EQ(quads[i].texture, text->characters.at(static_cast<signed char>(line[i])).texture);
        // Whole pixels of the 48-pixel font, the fraction dropped, then scaled.
        pen += static_cast<float>(metrics.advance / 64) * scale;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TextLayoutGLTest, ::testing::Values(0.6f, 1.0f, 2.0f),
                         [](const auto& info) { return "scale" + std::to_string(info.index); });

TEST_F(TextRendererGLTest, GlyphsAreRasterisedAtFortyEightPixels)
{
    // Capital letters of this font stand about 0.72 em tall: 34 or 35 pixels at 48.
    const Character& capital = text->characters.at('X');
    EXPECT_GE(capital.size.y, 33);
    EXPECT_LE(capital.size.y, 36);
    EXPECT_EQ(capital.bearing.y, capital.size.y);
    const Character& space = text->characters.at(' ');
    EXPECT_EQ(space.size, glm::ivec2(0, 0));
    EXPECT_GT(space.advance, 0u);
    EXPECT_EQ(text->characters.size(), 128u);
}

TEST_F(TextRendererGLTest, CodesFromOneHundredTwentyEightGetNoQuadAndNoAdvance)
{
    const std::vector<GlyphQuad> plain = text->layoutText("AB", 0.0f, 0.0f, 1.0f);
    const std::vector<GlyphQuad> mixed = text->layoutText("A\xe9\x80\xff" "B", 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[1].vertices, plain[1].vertices);

    text->renderText("\xe9\x80\xff", 10.0f, 20.0f, 1.0f, glm::vec3(1.0f));
    EXPECT_FALSE(anythingDrawn());
}

TEST_F(TextRendererGLTest, DrawsTheGlyphInItsColourInsideItsQuad)
{
    StdoutCapture capture;
    text->renderText("X", 10.0f, 14.0f, 1.0f, glm::vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(capture.text(), "");

    const GlyphQuad quad = text->layoutText("X", 10.0f, 14.0f, 1.0f)[0];
    const float left = quad.vertices[0];
    const float top = quad.vertices[1];
    const float bottom = quad.vertices[5];
    const float right = quad.vertices[8];
    const std::vector<glm::u8vec4> frame = pixels();
    int fullyCovered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::u8vec4 value = frame[static_cast<size_t>(y) * width + x];
            const bool inside = x + 1 > left && x < right && y + 1 > bottom && y < top;
            if (!inside) {
                ASSERT_EQ(value, glm::u8vec4(0)) << "pixel " << x << ", " << y;
            }
            if (value.r == 255) {
                EXPECT_NEAR(value.g, 128, 1);
                EXPECT_EQ(value.b, 0);
                ++fullyCovered;
            }
        }
    }
    // The strokes of an X at 48 pixels cover well over a hundred pixels completely.
    EXPECT_GT(fullyCovered, 100);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(TextRendererGLTest, GlyphsStayFilledInTheWireframeView)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    text->renderText("X", 10.0f, 14.0f, 1.0f, glm::vec3(1.0f));
    int fullyCovered = 0;
    for (const glm::u8vec4& value : pixels()) {
        fullyCovered += value.r == 255 ? 1 : 0;
    }
    // A quad's outline would show the bitmap's edges only, where an X has next to nothing.
    EXPECT_GT(fullyCovered, 100);
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "the world goes on drawing lines";
}

TEST_F(TextRendererGLTest, LinesRedrawnEveryFrameDrawWithoutDriverComplaints)
{
    StdoutCapture capture;
    for (int frame = 0; frame < 3; ++frame) {
        text->renderText("Frame rate: 59.9fps", 2.0f, 2.0f, 0.6f, glm::vec3(0.1f));
    }
    EXPECT_EQ(capture.text(), "");
    EXPECT_TRUE(anythingDrawn());
}

struct VisibilityCase {
    bool visible;
    bool forced;
    bool drawn;
};

class TextVisibilityGLTest : public TextRendererGLTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(TextVisibilityGLTest, DrawsWhenVisibleOrForced)
{
    text->visible = GetParam().visible;
    text->forced = GetParam().forced;
    text->renderText("X", 10.0f, 14.0f, 1.0f, glm::vec3(1.0f));
    EXPECT_EQ(anythingDrawn(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Flags, TextVisibilityGLTest,
                         ::testing::Values(VisibilityCase{true, false, true}, VisibilityCase{false, false, false},
                                           VisibilityCase{false, true, true}, VisibilityCase{true, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.visible ? "visible" : "hidden") +
                                    (info.param.forced ? "Forced" : "");
                         });

class TextRendererWithoutFontGLTest : public GlTestContext {
protected:
    AssetSandbox sandbox{"assets/shader"};
};

TEST_F(TextRendererWithoutFontGLTest, ReportsEveryFailedLoadAndDrawsNothing)
{
    StdoutCapture capture;
    TextRenderer text(static_cast<float>(width), static_cast<float>(height));
    text.renderText("Hello", 10.0f, 20.0f, 1.0f, glm::vec3(1.0f));

    std::string expected = "ERROR::FREETYPE: Failed to load font\nERROR::FREETYTPE: Failed to load Glyph\n";
    for (int code = 0; code < 128; ++code) {
        expected += "FREETYPE: Failed to load Glyph\n";
    }
    EXPECT_EQ(capture.text(), expected);
    EXPECT_TRUE(text.characters.empty());
    for (const glm::u8vec4& value : pixels()) {
        ASSERT_EQ(value, glm::u8vec4(0));
    }
}

} // namespace
