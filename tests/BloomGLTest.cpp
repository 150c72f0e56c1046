/*
 * Checks the glow effect in a real OpenGL context by drawing known colours into its scene target
 * and reading the window's pixels back. BloomGLTest builds a Bloom and a small shader that writes
 * one flat scene colour and one flat glow colour; renderFrame runs a whole frame, and level picks
 * a pixel to compare with greyLevel. BloomQualityGLTest repeats the glow check for each quality
 * and after a resize, taking the expected sizes from BloomLayout. OpenGL state carries over from
 * call to call, so the order of draws, state changes and render matters. The last fixture looks at
 * what a Bloom of size zero reports.
 */
#include "render/Bloom.h"

#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <ostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Draws a full-screen triangle that writes one colour to each of the frame's two outputs.
const char* const sceneVertex = R"(#version 430 core
void main()
{
    gl_Position = vec4(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0);
}
)";
// The locations match the scene target's two colour attachments: 0 takes the picture, 1 the glow
// that is to spread.
const char* const sceneFragment = R"(#version 430 core
uniform vec4 sceneColor;
uniform vec4 glowColor;
layout(location = 0) out vec4 scene;
layout(location = 1) out vec4 glow;
void main()
{
    scene = sceneColor;
    glow = glowColor;
}
)";

const glm::vec4 grey(0.3f, 0.3f, 0.3f, 1.0f);
const glm::vec4 noGlow(0.0f, 0.0f, 0.0f, 1.0f);
// Brighter than 1, which the half-float targets can hold, so a small spot still lights pixels some
// distance away.
const glm::vec4 brightGlow(4.0f, 4.0f, 4.0f, 1.0f);
// The grey as the 8-bit window shows it, and how far a pixel may stray from it and count as unchanged.
const float greyLevel = 0.3f * 255.0f;
// 0.3 * 255 is 76.5, between two 8-bit levels, so both 76 and 77 have to pass.
const float unchangedTolerance = 1.0f;

class BloomGLTest : public GlTestContext {
protected:
    void SetUp() override
    {
        // The base goes first, since the shader, the vertex array and the bloom all need its
        // OpenGL context.
        GlTestContext::SetUp();
        sandbox.writeFile("test/scene.vert", sceneVertex);
        sandbox.writeFile("test/scene.frag", sceneFragment);
        sceneShader.emplace("test/scene.vert", "test/scene.frag");
        // A core profile draws only with a vertex array bound, even when the shader reads no
        // attributes, as here.
        glGenVertexArrays(1, &emptyVao);
        StdoutCapture capture;
        bloom = std::make_unique<Bloom>(width, height);
        // Construction must be silent; an incomplete framebuffer would print a line, as the file's
        // last test shows.
        ASSERT_EQ(capture.text(), "");
    }

    void drawFullScreen(const glm::vec4& scene, const glm::vec4& glow) const
    {
        sceneShader->activate();
        glUniform4f(glGetUniformLocation(sceneShader->id, "sceneColor"), scene.r, scene.g, scene.b, scene.a);
        glUniform4f(glGetUniformLocation(sceneShader->id, "glowColor"), glow.r, glow.g, glow.b, glow.a);
        glBindVertexArray(emptyVao);
        // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle large enough to
        // cover the whole square from -1 to 1.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // One frame as the main loop runs it: the scene into the bloom target (grey, plus a 4 x 4 glowing
    // spot at (30, 30) if asked), the HUD's blending left on, then the composite into the window. With
    // `wireframe`, polygons are set to lines after the scene, as the world leaves them in that view.
    std::vector<glm::u8vec4> renderFrame(bool glowingSpot, bool wireframe = false)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, bloom->hdrFramebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawFullScreen(grey, noGlow);
        if (glowingSpot) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(30, 30, 4, 4);
            // The scissor cuts the full-screen draw down to pixels 30 to 33 on each axis. The
            // scene colour stays the same grey, so any brighter pixel in the window comes from the
            // glow.
            drawFullScreen(grey, brightGlow);
            glDisable(GL_SCISSOR_TEST);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        // Set only after the scene is drawn, so the target is filled either way and only the
        // passes inside render meet the line mode.
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        StdoutCapture capture;
        bloom->render();
        EXPECT_EQ(capture.text(), "");
        GLint boundFramebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
        EXPECT_EQ(boundFramebuffer, 0);
        return pixels();
    }

    float level(const std::vector<glm::u8vec4>& frame, int x, int y) const
    {
        // Red stands for all three channels, as the scene and glow colours are greys.
        return frame[static_cast<size_t>(y) * width + x].r;
    }

    AssetSandbox sandbox{"assets/shader"};
    // An optional here and a pointer for the bloom, because neither can be built before SetUp has
    // a context.
    std::optional<Shader> sceneShader;
    GLuint emptyVao = 0;
    std::unique_ptr<Bloom> bloom;
};

TEST_F(BloomGLTest, TargetsAreHalfFloatAtTheWindowSize)
{
    for (const GLuint texture : {bloom->colorBuffers[0], bloom->colorBuffers[1], bloom->thresholdTexture,
                                 bloom->pingpongTextures[0], bloom->pingpongTextures[1]}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint format = 0;
        GLint textureWidth = 0;
        GLint textureHeight = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
        // A normalized 8-bit format would cut a glow of 4.0 down to 1 before it could be blurred.
        EXPECT_EQ(format, GL_RGBA16F);
        EXPECT_EQ(glm::ivec2(textureWidth, textureHeight), glm::ivec2(width, height));
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, bloom->hdrFramebuffer);
    GLint drawBuffers[2] = {};
    // Draw buffers belong to the bound framebuffer. Without the second one the shader's glow
    // output would be discarded.
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffers[0]);
    glGetIntegerv(GL_DRAW_BUFFER1, &drawBuffers[1]);
    EXPECT_EQ(drawBuffers[0], GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(drawBuffers[1], GL_COLOR_ATTACHMENT1);
    GLint depthAttachment = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &depthAttachment);
    EXPECT_EQ(static_cast<GLuint>(depthAttachment), bloom->depthRenderbuffer);

    GLint unit = -1;
    // Nothing has been rendered yet, so the units read here were set while the bloom was built.
    glGetUniformiv(bloom->bloomShader.id, glGetUniformLocation(bloom->bloomShader.id, "bloomBlur"), &unit);
    EXPECT_EQ(unit, 1);
    glGetUniformiv(bloom->bloomShader.id, glGetUniformLocation(bloom->bloomShader.id, "scene"), &unit);
    EXPECT_EQ(unit, 0);
}

TEST_F(BloomGLTest, WithoutGlowTheSceneReachesTheWindowUnchanged)
{
    const std::vector<glm::u8vec4> frame = renderFrame(false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::u8vec4 value = frame[static_cast<size_t>(y) * width + x];
            ASSERT_NEAR(value.r, greyLevel, unchangedTolerance) << "pixel " << x << ", " << y;
            // Exact, unlike the level: the channels start out equal and the composite must not
            // tint them.
            ASSERT_EQ(value.r, value.g);
            ASSERT_EQ(value.r, value.b);
            ASSERT_EQ(value.a, 255);
        }
    }
}

TEST_F(BloomGLTest, TheWireframeViewLeavesTheCompositeFilledAndStaysOnForTheWorld)
{
    // What the world drew as lines is in the target already; the passes must still cover the window.
    const std::vector<glm::u8vec4> frame = renderFrame(false, true);
    // A count, which hides the colour of the same name inside this test.
    size_t grey = 0;
    for (const glm::u8vec4& value : frame) {
        grey += std::abs(value.r - greyLevel) <= unchangedTolerance ? 1 : 0;
    }
    EXPECT_EQ(grey, frame.size()) << "pixels of the scene that reached the window";
    GLint modes[2] = {};
    // Room for two, since some contexts answer with a front and a back mode. The first is enough,
    // as both were set together.
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "the world's next frame is drawn as lines again";
}

TEST_F(BloomGLTest, ABrightGlowSpreadsIntoTheNeighbourhood)
{
    const std::vector<glm::u8vec4> frame = renderFrame(true);
    // Next to the spot the glow is strong; it fades with distance, evenly on every side.
    const float besideRight = level(frame, 36, 31);
    // The spot covers 30 to 33, so 27 and 36 both lie three pixels outside it, which is why their
    // levels may be compared; 40 lies seven outside.
    const float besideLeft = level(frame, 27, 31);
    const float besideAbove = level(frame, 31, 36);
    const float fartherRight = level(frame, 40, 31);
    EXPECT_GT(level(frame, 31, 31), besideRight);
    EXPECT_GT(besideRight, greyLevel + 30.0f);
    EXPECT_GT(fartherRight, greyLevel + 3.0f);
    EXPECT_LT(fartherRight, besideRight);
    EXPECT_NEAR(besideLeft, besideRight, 3.0f);
    EXPECT_NEAR(besideAbove, besideRight, 3.0f);
    // Far away the scene is untouched.
    EXPECT_NEAR(level(frame, 2, 2), greyLevel, unchangedTolerance);
    EXPECT_NEAR(level(frame, 61, 61), greyLevel, unchangedTolerance);
}

TEST_F(BloomGLTest, TheGlowAddsEightTenthsOfItsBlur)
{
    // The same frame with the glow at full weight: beside the spot it adds a quarter more.
    const float defaultGain = level(renderFrame(true), 36, 31) - greyLevel;
    // The default must give 0.8 of the gain at this weight: if the full glow added 50 levels, the
    // default would add 40. Taking greyLevel off both leaves only the glow in the ratio.
    bloom->exposure = 1.0f;
    const float fullGain = level(renderFrame(true), 36, 31) - greyLevel;
    // A small gain would let the rounding to whole levels distort the ratio, and a pixel cut off
    // at 255 would make the full gain too small and the ratio too large.
    ASSERT_GT(fullGain, 30.0f);
    ASSERT_LT(fullGain + greyLevel, 255.0f) << "the full glow must not saturate for the ratio to show";
    EXPECT_NEAR(defaultGain / fullGain, 0.8f, 0.03f);
}

TEST_F(BloomGLTest, DisabledRenderTouchesNothing)
{
    bloom->enabled = false;
    // Whatever the frame left bound stays bound, and the framebuffer keeps its pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<glm::u8vec4> before = pixels();
    sceneShader->activate();
    // The composite samples units 0 and 1, so a render that selected either of them would show in
    // the query for the active unit.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, bloom->thresholdTexture);
    glBindVertexArray(emptyVao);
    glDisable(GL_BLEND);

    bloom->render();

    GLint value = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(static_cast<GLuint>(value), sceneShader->id);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE3);
    // This query answers for the active unit, so it relies on unit 3 having been confirmed just
    // before.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), bloom->thresholdTexture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), emptyVao);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(pixels(), before);
    // An error flag stays set until it is asked for, so a single call at the end covers the calls
    // before it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BloomGLTest, TogglingKeepsTheSameTargets)
{
    // Each framebuffer with the texture it renders into.
    const auto targets = [this] {
        return std::vector<std::pair<GLuint, GLuint>>{
            {bloom->hdrFramebuffer, bloom->colorBuffers[0]},
            {bloom->thresholdFramebuffer, bloom->thresholdTexture},
            {bloom->pingpongFramebuffers[0], bloom->pingpongTextures[0]},
            {bloom->pingpongFramebuffers[1], bloom->pingpongTextures[1]},
        };
    };
    const auto before = targets();
    bloom->enabled = false;
    bloom->render();
    bloom->enabled = true;
    const std::vector<glm::u8vec4> frame = renderFrame(true);

    EXPECT_EQ(targets(), before);
    // Equal names do not prove that the pairs still belong together, so OpenGL is asked which
    // texture each framebuffer has as its first colour attachment.
    for (const auto& [target, texture] : before) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        GLint attached = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        EXPECT_EQ(static_cast<GLuint>(attached), texture);
    }
    // And the bloom works as before.
    EXPECT_GT(level(frame, 36, 31), greyLevel + 30.0f);
}

// Every quality, on a window that then takes another size: each target has the size its layout
// gives, every framebuffer stays complete, and a frame drawn through bindSceneTarget glows around its
// bright spot, keeps the grey elsewhere and leaves the window's viewport.
struct QualityCase {
    const char* name;
    GraphicsQuality quality;
};

void PrintTo(const QualityCase& qualityCase, std::ostream* out)
{
    *out << qualityCase.name;
}

class BloomQualityGLTest : public BloomGLTest, public ::testing::WithParamInterface<QualityCase> {
protected:
    // The grey frame with a glowing square over window pixels 28 to 36, drawn at the scene target's
    // resolution, composited into the window.
    std::vector<glm::u8vec4> renderSpot(glm::ivec2 window)
    {
        // Set before the target is bound, because render must bring the window's viewport back
        // whatever size the target has; expectGlowAroundTheSpot checks that.
        glViewport(0, 0, window.x, window.y);
        bloom->bindSceneTarget();
        drawFullScreen(grey, noGlow);
        // Scissor boxes count the target's pixels. On a target half the window's size, corner 28
        // would become 14 and side 8 would become 4, which covers the same part of the window
        // after the composite.
        const glm::vec2 scale = glm::vec2(bloom->targetLayout().scene) / glm::vec2(window);
        const glm::ivec2 corner = glm::ivec2(glm::round(glm::vec2(28.0f) * scale));
        // At least one pixel, so that strong scaling cannot round the spot away.
        const glm::ivec2 side = glm::max(glm::ivec2(glm::round(glm::vec2(8.0f) * scale)), glm::ivec2(1));
        glEnable(GL_SCISSOR_TEST);
        glScissor(corner.x, corner.y, side.x, side.y);
        drawFullScreen(grey, brightGlow);
        glDisable(GL_SCISSOR_TEST);
        bloom->render();
        // Sized from `window`, which differs from width by height after a resize. At four bytes a
        // pixel every row is a multiple of the default 4-byte pack alignment, so no padding slips
        // in between rows, even at a width of 57.
        std::vector<glm::u8vec4> frame(static_cast<size_t>(window.x) * window.y);
        glReadPixels(0, 0, window.x, window.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        return frame;
    }

    void expectTargets(glm::ivec2 window)
    {
        // The expected values come from BloomLayout itself: this checks that the bloom follows the
        // layout, not the layout's own numbers.
        const BloomLayout expected = BloomLayout::of(GetParam().quality, window);
        EXPECT_EQ(bloom->targetLayout().scene, expected.scene);
        EXPECT_EQ(bloom->blurPasses, expected.blurPasses);
        const auto sizeOf = [](GLuint texture) {
            glm::ivec2 size(0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
            return size;
        };
        EXPECT_EQ(sizeOf(bloom->colorBuffers[0]), expected.scene);
        EXPECT_EQ(sizeOf(bloom->colorBuffers[1]), expected.scene);
        for (const GLuint texture : {bloom->thresholdTexture, bloom->pingpongTextures[0], bloom->pingpongTextures[1]}) {
            EXPECT_EQ(sizeOf(texture), expected.glow);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        for (const GLuint target : {bloom->hdrFramebuffer, bloom->thresholdFramebuffer, bloom->pingpongFramebuffers[0],
                                    bloom->pingpongFramebuffers[1]}) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            // Giving a texture new storage raises no error if its framebuffer becomes incomplete
            // by it, so the status is asked for.
            EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void expectGlowAroundTheSpot(const std::vector<glm::u8vec4>& frame, glm::ivec2 window)
    {
        const auto at = [&frame, window](int x, int y) { return static_cast<float>(frame[static_cast<size_t>(y) * window.x + x].r); };
        EXPECT_GT(at(32, 32), greyLevel + 60.0f) << "the spot itself";
        // Three pixels beside the spot's edge on every side the glow is strong, and it fades with
        // distance (a coarser glow need not fall on the spot's pixels evenly).
        const glm::ivec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const glm::ivec2 side : sides) {
            // From 32, a step of 7 gives 39 and 25, outside the spot's 28 to 35; a step of 12
            // gives 44 and 20, still inside a window of 57 x 50.
            const glm::ivec2 beside = glm::ivec2(32) + side * 7;
            const glm::ivec2 farther = glm::ivec2(32) + side * 12;
            EXPECT_GT(at(beside.x, beside.y), greyLevel + 15.0f) << "beside the spot towards " << side.x << ", " << side.y;
            EXPECT_LT(at(farther.x, farther.y), at(beside.x, beside.y)) << "farther towards " << side.x << ", " << side.y;
        }
        // Far away the scene is untouched.
        EXPECT_NEAR(at(2, 2), greyLevel, unchangedTolerance);
        EXPECT_NEAR(at(window.x - 3, window.y - 3), greyLevel, unchangedTolerance);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, window.x, window.y));
    }
};

TEST_P(BloomQualityGLTest, TargetsFollowTheLayoutAndTheGlowSpreadsAtEverySize)
{
    // SetUp has already built the bloom, so this changes a live one.
    bloom->setQuality(GetParam().quality);
    EXPECT_EQ(bloom->quality(), GetParam().quality);
    const glm::ivec2 window(width, height);
    expectTargets(window);
    expectGlowAroundTheSpot(renderSpot(window), window);

    // A window whose sides are not multiples of the scaling, smaller than the hidden window.
    const glm::ivec2 resized(57, 50);
    // The quality is not set again: the resize has to keep it, and expectTargets compares with
    // that quality's layout.
    bloom->resize(resized.x, resized.y);
    expectTargets(resized);
    expectGlowAroundTheSpot(renderSpot(resized), resized);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(BloomQualityGLTest, SwitchingBackAndForthKeepsTheNamesAndThePicture)
{
    const glm::ivec2 window(width, height);
    // Taken before any setQuality, so the exact comparison below also requires a new bloom to draw
    // as Full does.
    const std::vector<glm::u8vec4> fullFrame = renderSpot(window);
    // A switch may give the textures other sizes, but has to do so under the same OpenGL names, so
    // that a name held elsewhere stays valid.
    const std::vector<GLuint> names = {bloom->hdrFramebuffer, bloom->colorBuffers[0], bloom->colorBuffers[1],
                                       bloom->depthRenderbuffer, bloom->thresholdTexture, bloom->pingpongTextures[0],
                                       bloom->pingpongTextures[1]};
    const GLuint program = bloom->bloomShader.id;
    // The second round starts from targets that have already been switched and restored, so
    // leftovers of the first would show.
    for (int round = 0; round < 2; ++round) {
        bloom->setQuality(GetParam().quality);
        expectTargets(window);
        expectGlowAroundTheSpot(renderSpot(window), window);
        bloom->setQuality(GraphicsQuality::Full);
        EXPECT_EQ(renderSpot(window), fullFrame) << "full is exactly as before the switch";
    }
    // The outer parentheses keep the macro from taking the commas between the braces as argument
    // separators.
    EXPECT_EQ((std::vector<GLuint>{bloom->hdrFramebuffer, bloom->colorBuffers[0], bloom->colorBuffers[1],
                                   bloom->depthRenderbuffer, bloom->thresholdTexture, bloom->pingpongTextures[0],
                                   bloom->pingpongTextures[1]}),
              names);
    EXPECT_EQ(bloom->bloomShader.id, program);
}

// Full is included although it is also what the tests switch back to: setting the same quality
// twice must do no harm.
INSTANTIATE_TEST_SUITE_P(Qualities, BloomQualityGLTest,
                         ::testing::Values(QualityCase{"Full", GraphicsQuality::Full},
                                           QualityCase{"Balanced", GraphicsQuality::Balanced},
                                           QualityCase{"Fast", GraphicsQuality::Fast}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) { return info.param.name; });

// Does not build on BloomGLTest, whose SetUp makes a bloom of the window's size and fails on any
// output.
class BloomWithoutWindowSizeGLTest : public GlTestContext {
protected:
    AssetSandbox sandbox{"assets/shader"};
};

TEST_F(BloomWithoutWindowSizeGLTest, EmptyTargetsReportTheirFramebuffers)
{
    StdoutCapture capture;
    // Attachments of size zero make a framebuffer incomplete. The constructor still finishes and
    // only prints what it found.
    const Bloom bloom(0, 0);
    // The driver may explain each incompleteness in its own debug lines; the game's lines are these.
    std::istringstream output(capture.text());
    std::vector<std::string> reports;
    for (std::string line; std::getline(output, line);) {
        if (line.find("not complete!") != std::string::npos) {
            reports.push_back(line);
        }
    }
    // One line for each of the four framebuffers; comparing the whole list fixes their number and
    // order as well.
    EXPECT_EQ(reports, (std::vector<std::string>{"Framebuffer not complete!", "Threshold Framebuffer not complete!",
                                                 "Framebuffer not complete!", "Framebuffer not complete!"}));
}

} // namespace
