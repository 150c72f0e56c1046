#include "app/Game.h"
#include "hud/Hud.h"
#include "render/Bloom.h"
#include "support/GameTestContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The game's picture at each lighter quality against full's of the same frame: the glow is there,
// the colours agree on the whole, and the HUD's health bar and frame-rate text stand where full puts
// them, as sharp. The game starts at full (its window has full's samples); the qualities are
// switched while it runs, as the menu does.

namespace {

using Image = std::vector<glm::u8vec4>;

constexpr double meanTolerance = 4.0;        // grey levels, each channel's mean over the window
constexpr int hudTolerance = 3;              // grey levels, on a pixel the HUD covers fully
// Of those pixels, within that tolerance; the window's samples (full's, as the game started) smooth
// the edges of the HUD's quads a little differently from the scene target's single sample, and the
// frame rate's outline lays nine quads over each glyph. A HUD drawn into fast's coarse scene target
// matches in 2 % (the text) and 62 % (the bar) of them.
constexpr double sharpShare = 0.88;

struct QualityCase {
    const char* name;
    GraphicsQuality quality;
};

void PrintTo(const QualityCase& qualityCase, std::ostream* out)
{
    *out << qualityCase.name;
}

class GraphicsQualityGLTest : public GameTestContext, public ::testing::WithParamInterface<QualityCase> {
protected:
    Image drawAt(GraphicsQuality quality, bool bloom)
    {
        game.bloom->setQuality(quality);
        game.bloom->enabled = bloom;
        return redraw();
    }
};

glm::dvec3 meanOf(const Image& image)
{
    glm::dvec3 sum(0.0);
    for (const glm::u8vec4& pixel : image) {
        sum += glm::dvec3(pixel.r, pixel.g, pixel.b);
    }
    return sum / static_cast<double>(image.size());
}

// What the glow adds to the picture, grey levels on average over the window and the channels.
double brightening(const Image& glowing, const Image& unglowing)
{
    const glm::dvec3 added = meanOf(glowing) - meanOf(unglowing);
    return (added.r + added.g + added.b) / 3.0;
}

// The HUD alone over a black and over a white window: the pixels it covers fully are those that
// come out the same on both, with that colour.
struct HudCover {
    std::vector<size_t> pixels;
    Image colors;
};

HudCover hudCover()
{
    const glm::ivec2 size = game.frameSize;
    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    std::vector<Image> drawn;
    for (const float background : {0.0f, 1.0f}) {
        glClearColor(background, background, background, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        game.hud->render();
        Image image(static_cast<size_t>(size.x) * size.y);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        drawn.push_back(std::move(image));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    HudCover cover;
    for (size_t i = 0; i < drawn[0].size(); ++i) {
        if (drawn[0][i] == drawn[1][i]) {
            cover.pixels.push_back(i);
            cover.colors.push_back(drawn[0][i]);
        }
    }
    return cover;
}

double shareMatching(const Image& image, const HudCover& cover, size_t from, size_t to)
{
    size_t matching = 0;
    size_t counted = 0;
    for (size_t k = 0; k < cover.pixels.size(); ++k) {
        const size_t i = cover.pixels[k];
        if (i < from || i >= to) {
            continue;
        }
        ++counted;
        const glm::ivec4 difference = glm::abs(glm::ivec4(image[i]) - glm::ivec4(cover.colors[k]));
        matching += difference.r <= hudTolerance && difference.g <= hudTolerance && difference.b <= hudTolerance ? 1 : 0;
    }
    EXPECT_GT(counted, 200u) << "HUD pixels in the part of the window looked at";
    return counted == 0 ? 0.0 : static_cast<double>(matching) / static_cast<double>(counted);
}

TEST_P(GraphicsQualityGLTest, ThePictureKeepsFullsGlowColoursAndHud)
{
    for (int i = 0; i < 30; ++i) {
        frame(1.0f / 60.0f, {}, false);
    }
    frame(1.0f / 60.0f);  // the HUD's texts of this frame stay for every redraw below
    const Image full = drawAt(GraphicsQuality::Full, true);
    const Image fullUnglowing = drawAt(GraphicsQuality::Full, false);
    const Image lighter = drawAt(GetParam().quality, true);
    const Image lighterUnglowing = drawAt(GetParam().quality, false);

    // Without bloom the world goes straight into the window whatever the quality.
    EXPECT_EQ(lighterUnglowing, fullUnglowing);
    // The glow adds about as much as full's.
    const double fullGlow = brightening(full, fullUnglowing);
    ASSERT_GT(fullGlow, 0.3) << "the frame must glow for the comparison to mean anything";
    EXPECT_NEAR(brightening(lighter, lighterUnglowing), fullGlow, 0.35 * fullGlow);
    const glm::dvec3 fullMean = meanOf(full);
    const glm::dvec3 lighterMean = meanOf(lighter);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(lighterMean[channel], fullMean[channel], meanTolerance) << "channel " << channel;
    }

    // The frame-rate text lies along the bottom, the health bar and the starfish at the top.
    game.bloom->setQuality(GetParam().quality);
    game.bloom->enabled = true;
    const HudCover cover = hudCover();
    const size_t rowLength = static_cast<size_t>(game.frameSize.x);
    const size_t rows = static_cast<size_t>(game.frameSize.y);
    EXPECT_GE(shareMatching(lighter, cover, 0, rowLength * 100), sharpShare) << "the frame-rate text";
    EXPECT_GE(shareMatching(lighter, cover, rowLength * (rows - 200), rowLength * rows), sharpShare) << "the health bar";

    // Back at full the picture is full's again, to the bit.
    EXPECT_EQ(drawAt(GraphicsQuality::Full, true), full);
}

INSTANTIATE_TEST_SUITE_P(Qualities, GraphicsQualityGLTest,
                         ::testing::Values(QualityCase{"Balanced", GraphicsQuality::Balanced},
                                           QualityCase{"Fast", GraphicsQuality::Fast}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) { return info.param.name; });

} // namespace
