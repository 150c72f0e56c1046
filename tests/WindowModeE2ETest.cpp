#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// The window's modes on the real binary, on a private 1920 x 1080 screen without a window manager:
// F11 and Alt+Enter switch to full screen and back to the window where it was; a resizable window
// follows a new size; a frame cap holds the frame rate and lets the processor rest.

namespace {

using namespace std::chrono_literals;

const glm::ivec2 screen{1920, 1080};


std::string withoutIconifyingLines(std::string output)
{
    for (size_t at = output.find(noIconifying); at != std::string::npos; at = output.find(noIconifying)) {
        output.erase(at, noIconifying.size());
    }
    return output;
}



// The scene fills the shot: every strip a tenth of it wide or high shows the tank, no black band.
void expectFilledByTheScene(const Screenshot& shot)
{
    const int stripWidth = shot.width / 10;
    const int stripHeight = shot.height / 10;
    for (int x = 0; x + stripWidth <= shot.width; x += stripWidth) {
        EXPECT_LT(shot.count(x, 0, x + stripWidth, shot.height, black), static_cast<size_t>(stripWidth * shot.height / 20))
            << "black columns from " << x;
    }
    for (int y = 0; y + stripHeight <= shot.height; y += stripHeight) {
        EXPECT_LT(shot.count(0, y, shot.width, y + stripHeight, black), static_cast<size_t>(shot.width * stripHeight / 20))
            << "black rows from " << y;
    }
}

// The green health bar with its bottom-left corner 5 % from the left and 12 % below the top.
void expectHealthBarAtTheTopLeft(const Screenshot& shot)
{
    const glm::ivec2 bar = projectImageSize("assets/textures/gui/healthbar_green.png");
    const int left = shot.width * 5 / 100;
    const int top = shot.height * 12 / 100 - bar.y;
    const size_t green = shot.count(left, top, left + bar.x, top + bar.y,
                                    [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; });
    EXPECT_GT(green, static_cast<size_t>(bar.x * bar.y * 3 / 10)) << "green bar pixels at the top left";
}

// The frame-rate line's grey glyphs with their baseline 20 pixels above the bottom-left corner.
void expectFrameRateAtTheBottomLeft(const Screenshot& shot)
{
    const size_t grey = shot.count(20, shot.height - 55, 320, shot.height - 12, [](glm::u8vec3 p) {
        return p.r < 60 && p.g < 60 && p.b < 60 && std::abs(p.r - p.b) < 10 && std::abs(p.r - p.g) < 10;
    });
    EXPECT_GT(grey, 300u) << "frame-rate text pixels at the bottom left";
}

// A shot of a frame drawn after everything sent so far has been handled.
Screenshot shotAfterAFewFrames(GameRun& game)
{
    EXPECT_TRUE(game.waitForFrames(game.framesShown() + 4, 120s)) << "the game stopped drawing\n" << game.output();
    return game.screenshot();
}

struct SwitchCase {
    std::string name;
    std::string keys;  // as xdotool names them
};

void PrintTo(const SwitchCase& switchCase, std::ostream* out)
{
    *out << switchCase.name;
}

class WindowModeE2ETest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(WindowModeE2ETest, SwitchesToFullScreenAndBackToTheWindowWhereItWas)
{
    GameRun game("[game]\nhints=false\n", XServer::Private, screen);
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 180s)) << game.output();
    game.sendInputAsIs("windowmove " + game.windowId() + " 300 200");
    const glm::ivec2 place{300, 200};
    ASSERT_EQ(game.windowPosition(), place);

    game.tapKey(GetParam().keys);
    const Screenshot full = shotAfterAFewFrames(game);
    ASSERT_EQ(full.size(), screen);
    EXPECT_EQ(game.windowPosition(), glm::ivec2(0, 0));
    expectFilledByTheScene(full);
    expectHealthBarAtTheTopLeft(full);

    game.tapKey(GetParam().keys);
    const Screenshot window = shotAfterAFewFrames(game);
    ASSERT_EQ(window.size(), glm::ivec2(800, 800));
    EXPECT_EQ(game.windowSize(), glm::ivec2(800, 800));
    EXPECT_EQ(game.windowPosition(), place);
    expectFilledByTheScene(window);
    expectHealthBarAtTheTopLeft(window);

    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(withoutIconifyingLines(game.output()), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowModeE2ETest,
                         ::testing::Values(SwitchCase{"F11", "F11"}, SwitchCase{"AltEnter", "alt+Return"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// A small cheap picture, so that even a busy machine draws far more than the cap would allow.
const std::string smallCappedResizable =
    "[game]\nhints=false\n[window]\nwidth=160\nheight=120\nresizable=true\nmax_fps=30\n[graphics]\nquality=fast\n";

TEST(WindowSizeE2ETest, ACappedResizableWindowDrawsThirtyFramesASecondAndFollowsANewSize)
{
    GameRun game(smallCappedResizable, XServer::Private, screen);
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(10, 180s)) << game.output();

    // Counted over three seconds, from outside: the frames presented and the processor time used.
    const int framesBefore = game.framesShown();
    const double cpuBefore = game.cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    const int frames = game.framesShown() - framesBefore;
    const double cpu = game.cpuSeconds() - cpuBefore;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(frames / seconds, 25.0) << frames << " frames in " << seconds << " s";
    EXPECT_LE(frames / seconds, 31.0) << frames << " frames in " << seconds << " s";
    EXPECT_LT(cpu / seconds, 0.8) << cpu << " s of processor time in " << seconds << " s";

    game.sendInputAsIs("windowsize " + game.windowId() + " 1200 700");
    const Screenshot shot = shotAfterAFewFrames(game);
    ASSERT_EQ(shot.size(), glm::ivec2(1200, 700));
    expectFilledByTheScene(shot);
    expectHealthBarAtTheTopLeft(shot);
    expectFrameRateAtTheBottomLeft(shot);

    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output(), "");
}

} // namespace
