#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

// Full screen on monitors that have no mode of the size the settings ask for (800 x 800 by
// default): the game takes the monitor's size, so its picture fills the screen and looks as a
// window of the monitor's size would, with the HUD in its corners.

namespace {

using namespace std::chrono_literals;

// A few frames after the first, so that the tank has been drawn a couple of times over.
constexpr int framesBeforeTheShot = 4;

struct ScreenCase {
    std::string name;
    glm::ivec2 screen;  // pixels of the private X server's one monitor and mode
};

void PrintTo(const ScreenCase& screenCase, std::ostream* stream)
{
    *stream << screenCase.name;
}



// The game shown on its own X server, photographed once it has drawn a few frames, then ended with
// Escape.
Screenshot shotOfTheTank(const std::string& settings, glm::ivec2 screen, const std::string& expectedOutput = "")
{
    GameRun game(settings, XServer::Private, screen);
    game.start();
    EXPECT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_TRUE(game.waitForFrames(framesBeforeTheShot, 180s)) << game.output();
    const Screenshot shot = game.screenshot();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output(), expectedOutput);
    return shot;
}


class FullScreenE2ETest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FullScreenE2ETest, FillsAScreenWithoutAModeOfTheConfiguredSize)
{
    const glm::ivec2 screen = GetParam().screen;
    const Screenshot full = shotOfTheTank("[window]\nfullscreen=true\n", screen, noIconifying);
    ASSERT_EQ(full.size(), screen);

    // No black band: every strip a tenth of the screen wide or high, along each edge, shows the tank.
    const int stripWidth = screen.x / 10;
    const int stripHeight = screen.y / 10;
    for (int x = 0; x < screen.x; x += stripWidth) {
        const size_t blackPixels = full.count(x, 0, x + stripWidth, screen.y, black);
        EXPECT_LT(blackPixels, static_cast<size_t>(stripWidth * screen.y / 20)) << "columns from " << x;
    }
    for (int y = 0; y < screen.y; y += stripHeight) {
        const size_t blackPixels = full.count(0, y, screen.x, y + stripHeight, black);
        EXPECT_LT(blackPixels, static_cast<size_t>(screen.x * stripHeight / 20)) << "rows from " << y;
    }

    // The health bar at the top left: its bottom-left corner 5 % from the left and 12 % below the top.
    const glm::ivec2 bar = projectImageSize("assets/textures/gui/healthbar_green.png");
    const int barLeft = screen.x * 5 / 100;
    const int barTop = screen.y * 12 / 100 - bar.y;
    const size_t green = full.count(barLeft, barTop, barLeft + bar.x, barTop + bar.y,
                                    [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; });
    EXPECT_GT(green, static_cast<size_t>(bar.x * bar.y * 3 / 10)) << "green bar pixels at the top left";
    // The frame rate at the bottom left: dark glyphs on the sand, their baseline 20 pixels up.
    const size_t text = full.count(20, screen.y - 55, 320, screen.y - 12,
                                   [](glm::u8vec3 p) { return p.r < 60 && p.g < 60 && p.b < 60; });
    EXPECT_GT(text, 300u) << "frame-rate text pixels at the bottom left";

    // The picture is the one a window of the screen's size shows: the same view, the same aspect
    // (a round mine stays round), the same places for everything. Compared right of the coral at the
    // left, whose glowing rings move with the time; the caustics and the fish sway a little.
    const Screenshot window = shotOfTheTank(
        "[window]\nwidth=" + std::to_string(screen.x) + "\nheight=" + std::to_string(screen.y) + "\n", screen);
    ASSERT_EQ(window.size(), screen);
    const auto rightOfTheCoral = [screen](const Screenshot& shot) {
        return shot.crop(screen.x * 2 / 5, 0, screen.x, screen.y);
    };
    // A stretched or shifted picture differs by ten grey levels and more; the stones falling a frame
    // further in one shot than in the other, by one or two.
    EXPECT_LT(rightOfTheCoral(full).meanDifference(rightOfTheCoral(window)), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenE2ETest,
                         ::testing::Values(ScreenCase{"FullHd", {1920, 1080}}, ScreenCase{"Hd", {1280, 720}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

} // namespace
