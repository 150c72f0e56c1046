#include "support/FishPilot.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// Play again on the real binary: the fish driven into three mines, Enter during the end countdown,
// and a new game in the same window: the health bar full, no end text, the view of the start with
// a mine the fish went off in back in it; that game can be lost again, and without Enter it ends
// by itself.

namespace {

using namespace std::chrono_literals;

// A quality named: the word to a slow machine would join the output this test checks.
const std::string settings = "[window]\nwidth=800\nheight=800\n[graphics]\nquality=full\n";
const glm::vec3 mines[] = {{20.0f, -32.0f, 47.0f}, {10.0f, -25.0f, 10.0f}, {24.0f, -8.0f, -5.0f}};

bool white(glm::u8vec3 p)
{
    return p.r > 250 && p.g > 250 && p.b > 250;
}

// Green health-bar pixels where the HUD puts the bar, at the top left.
size_t healthBarPixels(const Screenshot& shot)
{
    return shot.count(40, 40, 250, 100, [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; });
}

// Dark pixels of the second mine the fish swims through, as the start view shows it (up and to
// the right of the middle).
size_t secondMinePixels(const Screenshot& shot)
{
    return shot.count(500, 110, 620, 220, [](glm::u8vec3 p) { return p.r < 45 && p.g < 45 && p.b < 45; });
}

// White pixels of the end text, across the middle of the window.
size_t endTextPixels(const Screenshot& shot)
{
    return shot.count(150, 320, 650, 430, white);
}

class PlayAgainE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_TRUE(game.waitForFrames(3, 180s)) << game.output();
    }

    // A shot of a frame drawn after everything sent so far has been handled.
    Screenshot shot()
    {
        EXPECT_TRUE(game.waitForFrames(game.framesShown() + 3, 120s)) << "the game stopped drawing";
        return game.screenshot();
    }

    // Swims from the start through the three mines; true once the end text shows.
    bool loseFromTheStart()
    {
        FishPilot pilot(game, false);
        pilot.scroll(-50);  // the camera far back, so the mines' fire stays small in the middle
        for (const glm::vec3& mine : mines) {
            if (!pilot.swimTowards(mine)) {
                return false;
            }
        }
        for (int look = 0; look < 30; ++look) {
            if (endTextPixels(shot()) > 1000) {
                return true;
            }
        }
        return false;
    }

    GameRun game{settings, XServer::Private};
};

TEST_F(PlayAgainE2ETest, EnterStartsANewGameThatCanBeLostAgainAndThenEndsByItself)
{
    game.tapKey("F6");  // without the glow the software renderer draws twice as many frames
    const Screenshot start = shot();
    ASSERT_GT(healthBarPixels(start), 3000u);
    ASSERT_TRUE(loseFromTheStart()) << game.output();
    EXPECT_LT(healthBarPixels(shot()), 50u);

    game.tapKey("Return");
    game.scroll(40);  // the camera back where it was at the start: from 50 units to 10
    const Screenshot again = shot();
    EXPECT_GT(healthBarPixels(again), 3000u) << "three lives";
    EXPECT_LT(endTextPixels(again), 100u) << "no end text";
    ASSERT_GT(secondMinePixels(start), 500u);
    EXPECT_GT(secondMinePixels(again), secondMinePixels(start) * 8 / 10) << "the mine is back where it was";
    game.settle(6s);
    ASSERT_TRUE(game.running()) << "the old countdown is gone";

    ASSERT_TRUE(loseFromTheStart()) << "the second game is lost too\n" << game.output();
    EXPECT_EQ(game.waitForExit(60s), 0) << "no key: the countdown ends the game";
    EXPECT_EQ(game.output(), "");
}

} // namespace
