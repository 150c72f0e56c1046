/*
 * Draws text into an OpenGL test context and compares the pixels, glyph metrics and printed
 * messages with what the renderer should give. The main fixture builds a renderer over sandboxed
 * shaders and fonts and insists that construction prints nothing; derived fixtures enlarge the
 * frame or add parameters. Many tests lay out a line with layoutText, draw the same line at the
 * same origin and check the lit pixels against the quads. The renderer, the framebuffer and the GL
 * state are shared within a test, so helpers that measure a drawing clear the colour buffer first.
 * A separate fixture leaves the fonts out to exercise the failure path.
 */
#include "hud/TextRenderer.h"

#include "hud/Utf8.h"

#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

class TextRendererGLTest : public GlTestContext {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the renderer creates textures as it is built, which
        // needs a current GL context.
        GlTestContext::SetUp();
        StdoutCapture capture;
        text = std::make_unique<TextRenderer>(static_cast<float>(width), static_cast<float>(height));
        // Failed loads are reported on standard output, so an empty capture shows that the shaders
        // and the font were found before a test relies on them.
        ASSERT_EQ(capture.text(), "");
    }

    // Whether any pixel of the frame is lit.
    bool anythingDrawn() const
    {
        const std::vector<glm::u8vec4> frame = pixels();
        // Looks at the red channel alone, so a test that uses this must draw in a colour with some
        // red; 0.1 is enough, as it gives about 26 of 255.
        return std::any_of(frame.begin(), frame.end(), [](const glm::u8vec4& value) { return value.r > 0; });
    }

    // Declared before the renderer, so the asset directories are in place before SetUp loads from
    // them and outlive the renderer when the members are destroyed.
    AssetSandbox sandbox{"assets/shader", "assets/fonts"};
    std::unique_ptr<TextRenderer> text;
};

// Text drawn in a frame large enough for the biggest scale, read back pixel by pixel.
class TextFrameGLTest : public TextRendererGLTest {
protected:
    TextFrameGLTest()
    {
        // Set in the constructor because GoogleTest runs it before SetUp, which passes both values
        // to the renderer. At scale 2 a capital is about 70 pixels tall, so from a baseline at 60
        // it ends near row 130, inside the 160.
        width = 256;
        height = 160;
    }

    // The frame with only `line` drawn, its baseline starting at (20, baseline).
    std::vector<glm::u8vec4> drawn(const std::string& line, float baseline, float scale)
    {
        // Several drawings are measured within one test, and pixels left from the one before would
        // widen the result or lower its bottom row.
        glClear(GL_COLOR_BUFFER_BIT);
        text->renderText(line, 20.0f, baseline, scale, glm::vec3(1.0f));
        return pixels();
    }

    // The lowest pixel row the character covers at all.
    int lowestCoveredRow(char character, float baseline, float scale)
    {
        const std::vector<glm::u8vec4> frame = drawn(std::string(1, character), baseline, scale);
        // Row 0 is the bottom of the frame, so scanning upwards can stop at the first lit pixel.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (frame[static_cast<size_t>(y) * width + x].r > 0) {
                    return y;
                }
            }
        }
        // No pixel was lit. Callers have to rule this value out first, since -1 would also pass as
        // a row far below the baseline.
        return -1;
    }

    // Columns from the leftmost to the rightmost the line covers at all.
    int coveredWidth(const std::string& line, float scale)
    {
        const std::vector<glm::u8vec4> frame = drawn(line, 60.0f, scale);
        // Both bounds start outside the frame, so the first lit pixel replaces them. If nothing is
        // lit the result is negative: -1 - 256 + 1 = -256 for this frame, which cannot be mistaken
        // for a width.
        int left = width;
        int right = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (frame[static_cast<size_t>(y) * width + x].r > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left + 1;
    }
};

// The parameter is the scale the letters are drawn at.
class TextBaselineGLTest : public TextFrameGLTest, public ::testing::WithParamInterface<float> {};

struct BaselineCase {
    char character;
    bool descends;
};

TEST_P(TextBaselineGLTest, LettersSitOnTheBaselineAndDescendersReachBelowIt)
{
    // Pixel row 60 spans the heights 60 to 61, so a letter standing on a baseline at 60 has row 60
    // as its lowest.
    const int baseline = 60;
    // Letters without a descender stand on the baseline: their lowest row is the one just above
    // it; descenders reach well below.
    const BaselineCase cases[] = {{'A', false}, {'W', false}, {'!', false}, {'g', true}, {'p', true}, {',', true}};
    for (const BaselineCase& c : cases) {
        SCOPED_TRACE(std::string("character '") + c.character + "'");
        const int lowest = lowestCoveredRow(c.character, static_cast<float>(baseline), GetParam());
        // Ends the test when nothing was drawn, because the descender check below would accept -1.
        ASSERT_GE(lowest, 0) << "nothing drawn";
        if (c.descends) {
            // The margin grows with the glyph: the lowest row has to be under 58.8 at scale 0.6,
            // under 58 at scale 1 and under 56 at scale 2.
            EXPECT_LT(lowest, baseline - 2.0f * GetParam());
        } else {
            EXPECT_EQ(lowest, baseline);
        }
    }
}

// The names use the index, as in scale0, because a test name may not contain the decimal point of
// the scale itself.
INSTANTIATE_TEST_SUITE_P(Scales, TextBaselineGLTest, ::testing::Values(0.6f, 1.0f, 2.0f),
                         [](const auto& info) { return "scale" + std::to_string(info.index); });

TEST_F(TextFrameGLTest, ALineGrowsWithTheScale)
{
    // Glyphs and the pen's advance alike: three letters span the scale times their width at 48 pixels.
    const auto fullSize = static_cast<float>(coveredWidth("HIH", 1.0f));
    for (const float scale : {0.6f, 2.0f}) {
        // Two pixels of tolerance allow for partly covered columns at either end. If the line
        // spans 80 columns at full size, 46 to 50 pass at scale 0.6 and 158 to 162 at scale 2.
        EXPECT_NEAR(coveredWidth("HIH", scale), scale * fullSize, 2.0f) << "scale " << scale;
    }
}

TEST_F(TextRendererGLTest, GlyphsAreRasterisedAtFortyEightPixels)
{
    // Capital letters of this font stand about 0.72 em tall: 34 or 35 pixels at 48.
    const Character& capital = text->characters.at('X');
    EXPECT_GE(capital.size.y, 33);
    EXPECT_LE(capital.size.y, 36);
    // The bearing's y is the height of the bitmap's top above the baseline. Equal to the bitmap's
    // height, it means that the letter ends exactly on the baseline.
    EXPECT_EQ(capital.bearing.y, capital.size.y);
    const Character& space = text->characters.at(' ');
    EXPECT_EQ(space.size, glm::ivec2(0, 0));
    // A space has no bitmap, yet it has to move the pen, or words would run together.
    EXPECT_GT(space.advance, 0u);
    // The translations' letters are there, É's accent above the capitals.
    EXPECT_GT(text->characters.at(U'\u0141').size.y, 0);
    EXPECT_GT(text->characters.at(U'\u00c9').bearing.y, capital.bearing.y);
    // The first 128 codes, U+00A0 to U+017F and ten marks of punctuation.
    EXPECT_EQ(text->characters.size(), 128u + 224u + 10u);
    // The font's missing-glyph box.
    EXPECT_EQ(text->placeholder.size, glm::ivec2(14, 31));
    // Advances are held in 64ths of a pixel, so the shift keeps the whole pixels: every value from
    // 1152 to 1215 gives 18.
    EXPECT_EQ(text->placeholder.advance >> 6, 18u);
}

struct GlyphPresence {
    char32_t code;
    bool present;
};

// Being in the character map is not enough to count as present: the map holds all of the first 128
// codes, but a line feed or U+007F must still answer false. U+017F and U+0180 test both sides of
// the upper end of the letter range.
TEST_F(TextRendererGLTest, HasAGlyphForTheTranslationsLettersAndPunctuationOnly)
{
    // Control codes draw as the box, as the code points beyond the rasterised ones do.
    const GlyphPresence cases[] = {{U'A', true},       {U'~', true},       {U'\u00a0', true},  {U'\u00df', true},
                                   {U'\u0142', true},  {U'\u017f', true},  {U'\u201e', true},  {U'\u2026', true},
                                   {U'\u20ac', true},  {U'\n', false},     {U'\x7f', false},   {U'\u0180', false},
                                   {U'\u4e2d', false}, {replacementCharacter, false}};
    for (const GlyphPresence& c : cases) {
        // The cast makes the stream print the code as a hexadecimal number.
        EXPECT_EQ(text->hasGlyph(c.code), c.present) << "U+" << std::hex << static_cast<unsigned>(c.code);
    }
}

TEST_F(TextRendererGLTest, LaysOutOneQuadPerCodePointWithEachGlyphsOwnAdvance)
{
    // Seven letters and six spaces make 13 code points in 21 bytes, so a layout that went byte by
    // byte would return too many quads. The spaces count too, with quads of no width.
    const std::string line = "\u00e9 \u00fc \u00f1 \u0142 \u0151 \u0141 \u20ac";
    const std::u32string codes = U"\u00e9 \u00fc \u00f1 \u0142 \u0151 \u0141 \u20ac";
    const float scale = 0.5f;
    const std::vector<GlyphQuad> quads = text->layoutText(line, 10.0f, 20.0f, scale);
    ASSERT_EQ(quads.size(), codes.size());
    float pen = 10.0f;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        const Character& ch = text->characters.at(codes[index]);
        SCOPED_TRACE("code point " + std::to_string(index));
        EXPECT_EQ(quads[index].texture, ch.texture);
        // A quad's vertices lie four floats apart with the position first: index 0 is the left
        // edge, 1 the top, 5 the bottom and 8 the right edge.
        EXPECT_FLOAT_EQ(quads[index].vertices[0], pen + static_cast<float>(ch.bearing.x) * scale) << "its left";
        EXPECT_FLOAT_EQ(quads[index].vertices[8] - quads[index].vertices[0], static_cast<float>(ch.size.x) * scale);
        // The fraction of the advance is dropped before scaling, not after. An advance of 1215 is
        // 18 whole pixels, so at scale 0.5 the pen moves by 9.
        pen += static_cast<float>(ch.advance >> 6) * scale;
    }
}

TEST_F(TextRendererGLTest, TheWidthOfUtf8TextSumsItsCodePointsAdvances)
{
    // Four letters in eight bytes.
    const char32_t letters[] = {U'\u017c', U'\u00f3', U'\u0142', U'\u0107'};
    unsigned int pixels = 0;
    for (const char32_t letter : letters) {
        pixels += text->characters.at(letter).advance >> 6;
    }
    // The whole-pixel advances are summed first and scaled once. Counting bytes instead of code
    // points would add up eight advances for these four letters.
    EXPECT_FLOAT_EQ(text->textWidth("\u017c\u00f3\u0142\u0107", 1.5f), 1.5f * static_cast<float>(pixels));
}

TEST_F(TextRendererGLTest, GlyphBytesCountEveryUploadedBitmapAndStayWellUnderAMegabyte)
{
    // The sizes as the driver holds them, one byte a texel of GL_RED.
    const auto uploadedBytes = [](GLuint texture) {
        GLint texelsWide = 0;
        GLint texelsHigh = 0;
        // The size is queried from the bound texture, so each one is bound in turn; the binding is
        // reset after the loop.
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texelsWide);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texelsHigh);
        return static_cast<std::size_t>(texelsWide) * static_cast<std::size_t>(texelsHigh);
    };
    // The placeholder is kept outside the character map, so its bitmap is added separately.
    std::size_t bytes = uploadedBytes(text->placeholder.texture);
    for (const auto& [code, ch] : text->characters) {
        bytes += uploadedBytes(ch.texture);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(text->glyphBytes(), bytes);
    EXPECT_GT(text->glyphBytes(), 0u);
    // The limit is half a megabyte, 524288 bytes.
    EXPECT_LT(text->glyphBytes(), 512u * 1024u);
}

struct PlaceholderCase {
    const char* label;
    const char* drawn;   // UTF-8 bytes that stand for one code point without a glyph
};

// GoogleTest prints a parameter through this operator, so a failure shows the label instead of the
// object's raw bytes.
std::ostream& operator<<(std::ostream& out, const PlaceholderCase& placeholder)
{
    return out << placeholder.label;
}

class TextPlaceholderGLTest : public TextFrameGLTest, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(TextPlaceholderGLTest, DrawsTheFontsBoxWhereItStandsAndAdvancesByIt)
{
    // However many bytes stand between the letters, three for U+4E2D or a single bad one, they
    // have to become one quad, which makes three in all.
    const std::string line = std::string("A") + GetParam().drawn + "B";
    const std::vector<GlyphQuad> quads = text->layoutText(line, 20.0f, 60.0f, 1.0f);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].texture, text->placeholder.texture);
    const float boxAdvance = static_cast<float>(text->placeholder.advance >> 6);
    // The second quad of "AB" shows where B stands without the box. With the box between them, B
    // moves right by the box's whole-pixel advance, 18 at this scale.
    EXPECT_FLOAT_EQ(quads[2].vertices[0], text->layoutText("AB", 20.0f, 60.0f, 1.0f)[1].vertices[0] + boxAdvance);
    EXPECT_FLOAT_EQ(text->textWidth(line, 1.0f), text->textWidth("AB", 1.0f) + boxAdvance);

    // The box's outline is drawn inside its quad, and nothing outside.
    const std::vector<glm::u8vec4> frame = drawn(GetParam().drawn, 60.0f, 1.0f);
    // Laid out from (20, 60), the origin that drawn() uses, so the quad's edges can be compared
    // with pixel positions directly.
    const GlyphQuad box = text->layoutText(GetParam().drawn, 20.0f, 60.0f, 1.0f).at(0);
    int covered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel x spans x to x + 1 and counts as inside when it overlaps the quad at all. With
            // a left edge at 20.5, pixel 20 is inside because 21 > 20.5, while pixel 19 is not.
            const bool inside = x + 1 > box.vertices[0] && x < box.vertices[8] && y + 1 > box.vertices[5] &&
                                y < box.vertices[1];
            const bool lit = frame[static_cast<size_t>(y) * width + x].r > 0;
            // Stops at the first stray pixel, which keeps a misplaced box from reporting thousands
            // of failures.
            ASSERT_TRUE(inside || !lit) << "pixel " << x << ", " << y;
            covered += lit ? 1 : 0;
        }
    }
    // Its four sides, two or three pixels thick, around 14 x 31 pixels.
    EXPECT_GT(covered, 100);
}

// The labels double as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Codes, TextPlaceholderGLTest,
                         ::testing::Values(PlaceholderCase{"letterTheFontLacks", "\u4e2d"},
                                           PlaceholderCase{"byteNoSequenceBeginsWith", "\xff"},
                                           PlaceholderCase{"loneContinuationByte", "\x80"}),
                         [](const auto& info) { return std::string(info.param.label); });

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
                // Outside the quad the pixel has to be exactly as cleared, alpha included, so even
                // a faint fringe fails.
                ASSERT_EQ(value, glm::u8vec4(0)) << "pixel " << x << ", " << y;
            }
            // The text's red is 1, so a red of 255 marks a pixel the glyph covers completely. Its
            // colour is not mixed with the background there: green 0.5 becomes 127 or 128, and
            // blue stays 0. Edge pixels are dimmer and are not checked.
            if (value.r == 255) {
                EXPECT_NEAR(value.g, 128, 1);
                EXPECT_EQ(value.b, 0);
                ++fullyCovered;
            }
        }
    }
    // The strokes of an X at 48 pixels cover well over a hundred pixels completely.
    EXPECT_GT(fullyCovered, 100);
    // Pins the state the draw leaves behind: blending is on when renderText returns.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(TextRendererGLTest, GlyphsStayFilledInTheWireframeView)
{
    // Stands for a wireframe view switched on by the caller; renderText has to fill its quads
    // regardless and then put this mode back.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    text->renderText("X", 10.0f, 14.0f, 1.0f, glm::vec3(1.0f));
    int fullyCovered = 0;
    for (const glm::u8vec4& value : pixels()) {
        fullyCovered += value.r == 255 ? 1 : 0;
    }
    // A quad's outline would show the bitmap's edges only, where an X has next to nothing.
    EXPECT_GT(fullyCovered, 100);
    // Room for two values, since GL may report the front and the back mode separately.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "the world goes on drawing lines";
}

TEST_F(TextRendererGLTest, LinesRedrawnEveryFrameDrawWithoutDriverComplaints)
{
    StdoutCapture capture;
    // Drawing again without clearing or resetting anything brings out state that one call leaves
    // in a condition the next one cannot use.
    for (int frame = 0; frame < 3; ++frame) {
        text->renderText("Frame rate: 59.9fps", 2.0f, 2.0f, 0.6f, glm::vec3(0.1f));
    }
    EXPECT_EQ(capture.text(), "");
    EXPECT_TRUE(anythingDrawn());
}

// The expected result is the logical or of the two flags.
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

// The whole truth table: forced shows text that is hidden, and text that is already visible is
// unaffected by it.
INSTANTIATE_TEST_SUITE_P(Flags, TextVisibilityGLTest,
                         ::testing::Values(VisibilityCase{true, false, true}, VisibilityCase{false, false, false},
                                           VisibilityCase{false, true, true}, VisibilityCase{true, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.visible ? "visible" : "hidden") +
                                    (info.param.forced ? "Forced" : "");
                         });

// Derives from the plain context because the renderer fixture's SetUp would fail on the messages
// expected here.
class TextRendererWithoutFontGLTest : public GlTestContext {
protected:
    AssetSandbox sandbox{"assets/shader"};
};

TEST_F(TextRendererWithoutFontGLTest, ReportsEveryFailedLoadAndDrawsNothing)
{
    // Opened before the constructor, so the text below covers loading and drawing together, and a
    // further message from renderText would fail the comparison.
    StdoutCapture capture;
    TextRenderer text(static_cast<float>(width), static_cast<float>(height));
    // ASCII, a letter of the translations, one the font lacks and a bad byte alike.
    const std::string line = "Hello \u00e9\u4e2d\xff";
    text.renderText(line, 10.0f, 20.0f, 1.0f, glm::vec3(1.0f));

    std::string expected = "ERROR::FREETYPE: Failed to load font\nERROR::FREETYTPE: Failed to load Glyph\n";
    // One line for each of the first 128 codes. The 234 code points beyond them that a loaded font
    // supplies add no such lines.
    for (int code = 0; code < 128; ++code) {
        expected += "FREETYPE: Failed to load Glyph\n";
    }
    EXPECT_EQ(capture.text(), expected);
    EXPECT_TRUE(text.characters.empty());
    // With no font there is no box to fall back on either, so unknown characters yield no quads
    // instead of placeholders.
    EXPECT_TRUE(text.layoutText(line, 10.0f, 20.0f, 1.0f).empty());
    EXPECT_FLOAT_EQ(text.textWidth(line, 1.0f), 0.0f);
    EXPECT_EQ(text.glyphBytes(), 0u);
    for (const glm::u8vec4& value : pixels()) {
        ASSERT_EQ(value, glm::u8vec4(0));
    }
}

} // namespace

namespace {

// The frame rate's dark grey over dark water: alone it is lost, with its light ring it reads.
TEST_F(TextFrameGLTest, AnOutlineRingsTheTextInItsOwnColourAndKeepsTheTextsColour)
{
    const glm::vec3 darkGrey(0.1f);
    const glm::vec3 light(0.85f);
    // Reads the frame back on every call, so it counts what has been drawn up to that moment.
    const auto countOf = [this](const auto& wanted) {
        const std::vector<glm::u8vec4> frame = pixels();
        return std::count_if(frame.begin(), frame.end(), wanted);
    };
    // The two colours come out near 26 and 217 of 255, so a limit of 180 admits only pixels that
    // are mostly ring, and the band from 21 to 29 holds the text's own grey.
    const auto isLight = [](const glm::u8vec4& p) { return p.r > 180; };
    const auto isTextGrey = [](const glm::u8vec4& p) { return p.r > 20 && p.r < 30 && p.g == p.r; };
    // As in the game, whose HUD is drawn with the depth test on.
    glEnable(GL_DEPTH_TEST);
    // With the depth test on, stale depth values could reject the text. It also matters between
    // ring and letters: under GL's default comparison, a fragment at the same depth as one already
    // written is dropped.
    glClear(GL_DEPTH_BUFFER_BIT);

    glClear(GL_COLOR_BUFFER_BIT);
    text->renderText("Frame rate: 8.00fps", 20.0f, 60.0f, 0.6f, darkGrey);
    EXPECT_EQ(countOf(isLight), 0) << "the plain text has no light pixel";
    // The number of grey pixels without a ring, against which the outlined drawing is measured.
    const auto plainGrey = countOf(isTextGrey);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    text->renderOutlinedText("Frame rate: 8.00fps", 20.0f, 60.0f, 0.6f, darkGrey, light);
    EXPECT_GT(countOf(isLight), 300) << "a ring of light around the letters";
    // The letters' cores keep their grey: what their ring does not cover is most of the plain text.
    EXPECT_GT(countOf(isTextGrey), plainGrey / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    text->visible = false;
    glClear(GL_COLOR_BUFFER_BIT);
    text->renderOutlinedText("Frame rate: 8.00fps", 20.0f, 60.0f, 0.6f, darkGrey, light);
    EXPECT_EQ(countOf(isLight), 0) << "hidden text draws no ring either";
}

TEST_F(TextRendererGLTest, TheWidthIsThePensWholePixelAdvances)
{
    const std::vector<GlyphQuad> one = text->layoutText("W", 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(one.size(), 1u);
    const float advanceOfW = text->textWidth("W", 1.0f);
    // Rules out a width of zero, with which the proportions below would hold trivially.
    EXPECT_GT(advanceOfW, 30.0f);
    // Three letters at half scale are 3 x 0.5 = 1.5 advances. Equality also shows that nothing is
    // added between letters.
    EXPECT_FLOAT_EQ(text->textWidth("WWW", 0.5f), 1.5f * advanceOfW);
    const auto boxAdvance = static_cast<float>(text->placeholder.advance >> 6);
    // The hexadecimal escape ends at W, which is no hexadecimal digit; a letter from A to F there
    // would be read as part of it.
    EXPECT_FLOAT_EQ(text->textWidth("W\x80W", 1.0f), 2.0f * advanceOfW + boxAdvance)
        << "a bad byte adds the placeholder's advance";
    EXPECT_FLOAT_EQ(text->textWidth("", 1.0f), 0.0f);
}

} // namespace
