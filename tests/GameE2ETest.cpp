#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

// The real game in an 800 x 800 window on the test run's display, driven with real keys, wheel and
// mouse. Every check looks at what the switch is for, in the direction it goes, against what the
// same place shows before and after.

namespace {

using namespace std::chrono_literals;

const glm::ivec2 windowSize{800, 800};

// Green health-bar pixels where the HUD puts the bar (screenshot rows run top to bottom: the bar's
// bottom edge is 704 pixels above the window's bottom).
size_t healthBarPixels(const Screenshot& shot)
{
    return shot.count(40, 40, 250, 100, [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; });
}

// Dark frame-rate text pixels over the sand in the bottom-left corner.
size_t frameRateTextPixels(const Screenshot& shot)
{
    return shot.count(20, 750, 300, 790, [](glm::u8vec3 p) { return p.r < 60 && p.g < 60 && p.b < 60; });
}

// The open water above the sand: the caustics on the floor change every frame, the water hardly.
Screenshot water(const Screenshot& shot)
{
    return shot.crop(0, 0, shot.width, 320);
}

// Three mines hanging in the open water ahead, their warning tips glowing; above the swaying grass.
Screenshot mines(const Screenshot& shot)
{
    return shot.crop(360, 0, shot.width - 360, 220);
}

// The sand in front of the castle, lit by the sun through the water.
Screenshot sand(const Screenshot& shot)
{
    return shot.crop(250, 560, 500, 180);
}

// How much greener than red and blue the pixels are on average.
double greenness(const Screenshot& shot)
{
    double sum = 0.0;
    for (const glm::u8vec3& p : shot.rgb) {
        sum += p.g - (p.r + p.b) / 2.0;
    }
    return shot.rgb.empty() ? std::nan("") : sum / static_cast<double>(shot.rgb.size());
}

// Steps between the cel bands of the light: neighbours side by side that differ by ten grey levels
// or more. The caustics on the sand make many of them while cel shading is on.
size_t bandEdges(const Screenshot& shot)
{
    const auto grey = [&shot](int x, int y) {
        const glm::u8vec3 p = shot.at(x, y);
        return (p.r + p.g + p.b) / 3;
    };
    size_t edges = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x + 1 < shot.width; ++x) {
            edges += std::abs(grey(x + 1, y) - grey(x, y)) >= 10 ? 1 : 0;
        }
    }
    return edges;
}

// The warm light of the mines' warning tips and of the glow around them.
size_t glowingPixels(const Screenshot& shot)
{
    return shot.count(0, 0, shot.width, shot.height, [](glm::u8vec3 p) { return p.r > 180 && p.r > p.g && p.g > p.b; });
}

// The fish's orange scales in the middle of the view, where the follow camera keeps the fish (seen
// from behind, its tail beating).
size_t fishPixels(const Screenshot& shot)
{
    return shot.count(200, 200, 600, 700, [](glm::u8vec3 p) { return p.r > 100 && p.r > p.b + 60; });
}

// The wireframe's lines: 16 x 16 blocks with some lit pixels in them, as a share of all blocks.
double shareOfBlocksWithLines(const Screenshot& shot)
{
    int blocks = 0;
    int withLines = 0;
    for (int y = 0; y + 16 <= shot.height; y += 16) {
        for (int x = 0; x + 16 <= shot.width; x += 16) {
            ++blocks;
            withLines += shot.count(x, y, x + 16, y + 16, [](glm::u8vec3 p) { return p.r + p.g + p.b > 150; }) >= 3;
        }
    }
    return blocks == 0 ? std::nan("") : static_cast<double>(withLines) / blocks;
}

double shareOfBlack(const Screenshot& shot)
{
    const size_t black = shot.count(0, 0, shot.width, shot.height, [](glm::u8vec3 p) { return p.r + p.g + p.b < 12; });
    return shot.rgb.empty() ? std::nan("") : static_cast<double>(black) / static_cast<double>(shot.rgb.size());
}

// Three shots: before an action, during it (after it took effect), and after undoing it.
struct Sequence {
    Screenshot before;
    Screenshot during;
    Screenshot after;
};

class GameE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        // Start-up loads the whole scene first; the first frame presented shows the tank.
        ASSERT_TRUE(game.waitForFrames(3, 120s)) << game.output();
    }

    void TearDown() override
    {
        game.tapKey("Escape");
        EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
        EXPECT_EQ(game.output(), "") << "the game reports nothing in normal play";
    }

    // Lets the game present `count` more frames.
    void frames(int count)
    {
        EXPECT_TRUE(game.waitForFrames(game.framesShown() + count, 120s)) << "the game stopped drawing";
    }

    // A shot of a frame drawn after everything sent so far has been handled.
    Screenshot shot()
    {
        frames(2);
        Screenshot taken = game.screenshot();
        EXPECT_EQ(taken.size(), windowSize) << "the screenshot failed";
        return taken;
    }

    Sequence sequence(const std::function<void()>& act, const std::function<void()>& undo)
    {
        Sequence shots;
        shots.before = shot();
        act();
        shots.during = shot();
        undo();
        shots.after = shot();
        return shots;
    }

    Sequence toggling(const std::string& key)
    {
        return sequence([&] { game.tapKey(key); }, [&] { game.tapKey(key); });
    }

    // Holds a key for `count` frames.
    void hold(const std::string& key, int count)
    {
        game.keyDown(key);
        frames(count);
        game.keyUp(key);
    }

    // Without the first start's help card, which would lie over the sand these pictures measure.
    GameRun game{"[window]\nwidth=800\nheight=800\n[game]\nhints = false\n"};
};

// The measures go to the log, so that a run shows how far each check is from its bound.
void report(const std::string& what, double before, double during, double after)
{
    std::cout << what << ": before " << before << ", during " << during << ", after " << after << std::endl;
}

TEST_F(GameE2ETest, HudShowsTheHealthBarAndFrameRateUntilF5HidesThem)
{
    const Sequence shots = toggling("F5");
    EXPECT_GT(healthBarPixels(shots.before), 3000u);
    EXPECT_GT(frameRateTextPixels(shots.before), 300u);
    EXPECT_LT(healthBarPixels(shots.during), 50u);
    EXPECT_LT(frameRateTextPixels(shots.during), 30u);
    EXPECT_GT(healthBarPixels(shots.after), 3000u);
    EXPECT_GT(frameRateTextPixels(shots.after), 300u);
}

TEST_F(GameE2ETest, HoldingWSwimsForwardAndHoldingSAsLongSwimsBack)
{
    // At these frame rates every frame takes one physics step: as many steps back as forward.
    constexpr int swimFrames = 20;
    const Sequence shots = sequence([&] { hold("w", swimFrames); }, [&] { hold("s", swimFrames); });
    const double moved = water(shots.before).meanDifference(water(shots.during));
    const double back = water(shots.before).meanDifference(water(shots.after));
    report("water difference", 0.0, moved, back);
    EXPECT_GT(moved, 2.0) << "the view swam forward";
    EXPECT_LT(back, moved / 4.0) << "and came back where it was";
}

TEST_F(GameE2ETest, F1DrawsTheSceneAsLinesUnderTheGlowWithTheHudFilled)
{
    const Sequence shots = toggling("F1");
    report("share of black", shareOfBlack(shots.before), shareOfBlack(shots.during), shareOfBlack(shots.after));
    report("blocks with lines", shareOfBlocksWithLines(shots.before), shareOfBlocksWithLines(shots.during),
           shareOfBlocksWithLines(shots.after));
    // Thin lines on black all over the window, not a black window with a line across it (which
    // crosses about 2 % of the blocks; the sand's few large triangles leave some blocks empty).
    EXPECT_GT(shareOfBlack(shots.during), 0.5);
    EXPECT_GT(shareOfBlocksWithLines(shots.during), 0.25);
    EXPECT_LT(shareOfBlack(shots.before), 0.01);
    // The HUD is drawn filled over the lines: the bar, and the frame rate in its dark grey on black.
    EXPECT_GT(healthBarPixels(shots.during), 3000u);
    const size_t textPixels = shots.during.count(20, 750, 300, 790, [](glm::u8vec3 p) {
        return p.r >= 18 && p.r <= 40 && std::abs(p.r - p.g) <= 2 && std::abs(p.r - p.b) <= 2;
    });
    EXPECT_GT(textPixels, 300u);
    // And F1 again gives the filled scene back.
    EXPECT_LT(shareOfBlack(shots.after), 0.01);
    EXPECT_LT(water(shots.before).meanDifference(water(shots.after)), 1.0);
}

TEST_F(GameE2ETest, F3ShowsTheCollisionShapesAsGreenGlass)
{
    const Sequence shots = toggling("F3");
    report("greenness of the water", greenness(water(shots.before)), greenness(water(shots.during)),
           greenness(water(shots.after)));
    EXPECT_GT(greenness(water(shots.during)), greenness(water(shots.before)) + 10.0);
    EXPECT_GT(greenness(water(shots.during)), greenness(water(shots.after)) + 10.0);
}

TEST_F(GameE2ETest, F4SwitchesCelShadingOffForSmoothShades)
{
    const Sequence shots = toggling("F4");
    report("band edges in the sand", static_cast<double>(bandEdges(sand(shots.before))),
           static_cast<double>(bandEdges(sand(shots.during))), static_cast<double>(bandEdges(sand(shots.after))));
    EXPECT_LT(bandEdges(sand(shots.during)), bandEdges(sand(shots.before)) / 2);
    EXPECT_LT(bandEdges(sand(shots.during)), bandEdges(sand(shots.after)) / 2);
}

TEST_F(GameE2ETest, F6TakesTheGlowOffTheMinesAndGivesItBack)
{
    const Sequence shots = toggling("F6");
    report("glowing pixels of the mines", static_cast<double>(glowingPixels(mines(shots.before))),
           static_cast<double>(glowingPixels(mines(shots.during))), static_cast<double>(glowingPixels(mines(shots.after))));
    EXPECT_LT(glowingPixels(mines(shots.during)), glowingPixels(mines(shots.before)) / 2);
    EXPECT_LT(glowingPixels(mines(shots.during)), glowingPixels(mines(shots.after)) / 2);
}

TEST_F(GameE2ETest, WheelBringsTheCameraNearerToTheFishAndBack)
{
    // Forward from the start distance of 10 to 5, then back to 10.
    const Sequence shots = sequence([&] { game.scroll(5); }, [&] { game.scroll(-5); });
    report("fish pixels", static_cast<double>(fishPixels(shots.before)), static_cast<double>(fishPixels(shots.during)),
           static_cast<double>(fishPixels(shots.after)));
    EXPECT_GT(fishPixels(shots.during), 2 * fishPixels(shots.before)) << "twice as near, four times the area";
    EXPECT_GT(fishPixels(shots.during), 2 * fishPixels(shots.after));
    EXPECT_GT(fishPixels(shots.before), 100u);
}

} // namespace
