#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The frame needs a few hundred milliseconds on the software renderer; this covers several.
constexpr auto settleTime = 2500ms;

size_t countPixels(const Screenshot& shot, int x0, int y0, int x1, int y1,
                   const std::function<bool(glm::u8vec3)>& wanted)
{
    size_t count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += wanted(shot.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Green health-bar pixels where the HUD puts the bar in an 800x800 window (screenshot rows run
// top to bottom: the bar's bottom edge is 704 pixels above the window's bottom).
size_t healthBarPixels(const Screenshot& shot)
{
    return countPixels(shot, 40, 40, 250, 100, [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; });
}

// Dark frame-rate text pixels over the sand in the bottom-left corner.
size_t frameRateTextPixels(const Screenshot& shot)
{
    return countPixels(shot, 20, 750, 300, 790, [](glm::u8vec3 p) { return p.r < 60 && p.g < 60 && p.b < 60; });
}

double meanBrightness(const Screenshot& shot)
{
    double sum = 0.0;
    for (const glm::u8vec3& p : shot.rgb) {
        sum += (p.r + p.g + p.b) / 3.0;
    }
    return shot.rgb.empty() ? 0.0 : sum / static_cast<double>(shot.rgb.size());
}

// The open water above the sand: the caustics on the floor change every frame, the water hardly.
Screenshot water(const Screenshot& shot)
{
    return shot.crop(0, 0, shot.width, 320);
}

// Three shots: before an action, after it, and after undoing it (or after waiting, for an action
// that leaves nothing to undo). The first and last show how much the image drifts by itself.
struct Sequence {
    Screenshot before;
    Screenshot during;
    Screenshot after;
};

// The action's change stands well above the drift between the shots either side of it.
void expectVisibleChange(const Sequence& shots, const std::function<Screenshot(const Screenshot&)>& area,
                         double factor, double floor)
{
    const double drift = area(shots.before).meanDifference(area(shots.after));
    EXPECT_GT(area(shots.before).meanDifference(area(shots.during)), factor * drift + floor) << "drift " << drift;
    EXPECT_GT(area(shots.during).meanDifference(area(shots.after)), factor * drift + floor) << "drift " << drift;
}

// Three mines hanging in the open water ahead, their warning tips glowing; above the swaying grass.
Screenshot mines(const Screenshot& shot)
{
    return shot.crop(360, 0, shot.width - 360, 220);
}

Screenshot whole(const Screenshot& shot)
{
    return shot;
}

class GameE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_TRUE(waitForTheTank()) << game.output();
        game.settle(settleTime);
    }

    void TearDown() override
    {
        game.tapKey("Escape");
        EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
        EXPECT_EQ(game.output(), "") << "the game reports nothing in normal play";
    }

    // Start-up loads the whole scene first; the window stays black until the first frame.
    bool waitForTheTank()
    {
        for (int attempt = 0; attempt < 120; ++attempt) {
            if (meanBrightness(game.screenshot()) > 20.0) {
                return true;
            }
            game.settle(500ms);
        }
        return false;
    }

    Sequence sequence(const std::function<void()>& act, const std::function<void()>& undo)
    {
        Sequence shots;
        shots.before = game.screenshot();
        act();
        game.settle(settleTime);
        shots.during = game.screenshot();
        undo();
        game.settle(settleTime);
        shots.after = game.screenshot();
        return shots;
    }

    Sequence toggling(const std::string& key)
    {
        return sequence([&] { game.tapKey(key); }, [&] { game.tapKey(key); });
    }

    GameRun game{"[window]\nwidth=800\nheight=800\n"};
};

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

TEST_F(GameE2ETest, HoldingWSwimsTheViewForward)
{
    const Sequence shots = sequence(
        [&] {
            game.keyDown("w");
            game.settle(4000ms);
            game.keyUp("w");
        },
        [] {});
    // Once W is up the fish stops: the last two shots differ only by the animation.
    const double drift = water(shots.during).meanDifference(water(shots.after));
    EXPECT_GT(water(shots.before).meanDifference(water(shots.during)), 10.0 * drift + 0.5) << "drift " << drift;
}

TEST_F(GameE2ETest, F1DrawsWireframe)
{
    const Sequence shots = toggling("F1");
    EXPECT_LT(meanBrightness(shots.during), 0.5 * meanBrightness(shots.before))
        << "mostly the black clear colour between the lines";
    EXPECT_NEAR(meanBrightness(shots.after), meanBrightness(shots.before), 5.0);
}

TEST_F(GameE2ETest, F3ShowsTheCollisionShapes)
{
    expectVisibleChange(toggling("F3"), water, 10.0, 2.0);
}

TEST_F(GameE2ETest, F4ChangesTheShading)
{
    expectVisibleChange(toggling("F4"), water, 5.0, 0.2);
}

TEST_F(GameE2ETest, F6SwitchesTheGlowOffAndOn)
{
    // The glow around the mines' tips goes with the bloom (and the edges change with the sampling).
    expectVisibleChange(toggling("F6"), mines, 5.0, 0.1);
}

TEST_F(GameE2ETest, WheelMovesTheCameraAndBack)
{
    // Forward from the start distance of 10 to 5, then back to 10.
    expectVisibleChange(sequence([&] { game.scroll(5); }, [&] { game.scroll(-5); }), whole, 2.0, 3.0);
}

} // namespace
