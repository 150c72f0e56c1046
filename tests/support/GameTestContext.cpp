/*
 * Starts the whole game inside the test process, drives it frame by frame and judges the end text
 * by its pixels. SetUp prepares process-wide state before start-up runs; frames then go through
 * frameAt, which stores the time that the next call of frame counts on from. The text check draws
 * each candidate text alone into an offscreen buffer, keeps the indices of its brightest pixels
 * and looks those up in a redrawn window image.
 */
#include "support/GameTestContext.h"

#include "app/Game.h"
#include "input/Input.h"
#include "app/Settings.h"
#include "effects/Particle.h"
#include "hud/Hud.h"
#include "support/StdoutCapture.h"

#include <GL/glew.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace {

// The window pixels that `text` covers fully where the HUD puts the end text.
std::vector<size_t> endTextPixels(const std::string& text)
{
    // The buffer has the size of the game's frame, so an index found here names the same pixel in
    // the window image.
    const int width = game.frameSize.x;
    const int height = game.frameSize.y;
    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    game.hud->textRenderer.renderText(text, width * 0.5f - 250.0f, height * 0.5f, 2.0f, glm::vec3(1.0f));
    std::vector<glm::u8vec4> image(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    std::vector<size_t> covered;
    // Edges blended with the black background stay below 255 and are left out. The indices come
    // out ascending, as std::set_difference needs them.
    for (size_t i = 0; i < image.size(); ++i) {
        if (image[i].r == 255) {
            covered.push_back(i);
        }
    }
    return covered;
}

// The share of the listed pixels that are nearly white: 3 of 4 gives 0.75. An empty list gives 0
// instead of dividing by zero.
double whiteShare(const std::vector<glm::u8vec4>& image, const std::vector<size_t>& pixels)
{
    size_t white = 0;
    for (size_t i : pixels) {
        white += image[i].r >= 250 && image[i].g >= 250 && image[i].b >= 250 ? 1 : 0;
    }
    return pixels.empty() ? 0.0 : static_cast<double>(white) / static_cast<double>(pixels.size());
}

} // namespace

void GameTestContext::SetUp()
{
    ASSERT_EQ(chdir(BRINE_SOURCE_DIR), 0);
    settings = startSettings;
    input = InputState{};
    liveParticles.clear();
    // Set before start() so that the game finds it during start-up.
    setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
    StdoutCapture capture;
    const std::string failure = start();
    startupOutput = capture.text();
    ASSERT_EQ(failure, "") << "run under scripts/test or set DISPLAY";
}

void GameTestContext::TearDown()
{
    close();
}

void GameTestContext::frame(float deltaTime, const HeldKeys& keys, bool draw)
{
    frameAt({time.currentTime + deltaTime, deltaTime}, keys, draw);
}

void GameTestContext::frameAt(const FrameTime& frameTime, const HeldKeys& keys, bool draw)
{
    time = frameTime;
    GameSession::frame(time, keys, draw);
}

const std::vector<glm::u8vec4>& GameTestContext::redraw()
{
    GameSession::redraw();
    return image;
}

void GameTestContext::expectEndText(const std::string& shown, const std::string& other)
{
    // Judged on the pixels only one of the two texts covers, so shared letters prove nothing.
    const std::vector<size_t> shownPixels = endTextPixels(shown);
    const std::vector<size_t> otherPixels = endTextPixels(other);
    std::vector<size_t> otherOnly;
    std::set_difference(otherPixels.begin(), otherPixels.end(), shownPixels.begin(), shownPixels.end(),
                        std::back_inserter(otherOnly));
    // Too few pixels would prove nothing: an empty otherOnly has a share of 0 and would pass the
    // last check.
    ASSERT_GT(shownPixels.size(), 500u);
    ASSERT_GT(otherOnly.size(), 500u);
    redraw();
    EXPECT_GT(whiteShare(lastImage, shownPixels), 0.95) << shown;
    EXPECT_LT(whiteShare(lastImage, otherOnly), 0.2) << other;
}
