#include "support/GameRun.h"
#include "support/MenuLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

// The real game paused and resumed with P: the picture stands still under the menu, "PAUSED" (the frame-rate
// line apart) while the game keeps presenting frames, and moves on again after the second P.

namespace {

using namespace std::chrono_literals;

const glm::ivec2 windowSize{800, 600};
constexpr int frameRateRows = 80;     // the frame-rate line lies in this many rows at the bottom
constexpr int frameRateColumns = 400; // and this many columns at the left

bool white(glm::u8vec3 p)
{
    return p.r > 250 && p.g > 250 && p.b > 250;
}

// White pixels where the menu's title "PAUSED" stands: across the middle, in the two lines of text
// above the menu's first item.
size_t pausedTextPixels(const Screenshot& shot)
{
    static const std::vector<MenuBox> items = mainPageItemBoxes(windowSize);
    const int top = static_cast<int>(items.at(0).min.y);
    const int lines = static_cast<int>(2.0f * (items.at(0).max.y - items.at(0).min.y));
    const int middle = shot.width / 2;
    return shot.count(middle - 150, top - lines, middle + 150, top, white);
}

// The largest change between two shots anywhere but on the frame-rate line.
double changeBesideTheFrameRate(const Screenshot& a, const Screenshot& b)
{
    const int h = a.height;
    const auto above = [h](const Screenshot& s) { return s.crop(0, 0, s.width, h - frameRateRows); };
    const auto right = [h](const Screenshot& s) {
        return s.crop(frameRateColumns, h - frameRateRows, s.width - frameRateColumns, frameRateRows);
    };
    return std::max(above(a).largestDifference(above(b)), right(a).largestDifference(right(b)));
}

class PauseE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_TRUE(game.waitForFrames(3, 120s)) << game.output();
    }

    // A shot of a frame drawn after everything sent so far has been handled.
    Screenshot shot()
    {
        EXPECT_TRUE(game.waitForFrames(game.framesShown() + 3, 120s)) << "the game stopped drawing";
        Screenshot taken = game.screenshot();
        EXPECT_EQ(taken.size(), windowSize) << "the screenshot failed";
        return taken;
    }

    GameRun game{"[window]\nwidth=800\nheight=600\n", XServer::Private};
};

TEST_F(PauseE2ETest, PFreezesThePictureUnderPausedAndPAgainLetsItMoveOn)
{
    const Screenshot running = shot();
    const Screenshot runningLater = shot();
    game.tapKey("p");
    const Screenshot paused = shot();
    const Screenshot pausedLater = shot();
    game.tapKey("p");
    const Screenshot resumed = shot();
    const Screenshot resumedLater = shot();

    EXPECT_GT(changeBesideTheFrameRate(running, runningLater), 2.0) << "the caustics move in play";
    EXPECT_EQ(changeBesideTheFrameRate(paused, pausedLater), 0.0) << "and stand still while paused";
    EXPECT_GT(changeBesideTheFrameRate(resumed, resumedLater), 2.0) << "and move again";
    EXPECT_LT(pausedTextPixels(running), 100u);
    EXPECT_GT(pausedTextPixels(paused), 400u) << "PAUSED over the game";
    EXPECT_LT(pausedTextPixels(resumed), 100u);

    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
    EXPECT_EQ(game.output(), "");
}

} // namespace
