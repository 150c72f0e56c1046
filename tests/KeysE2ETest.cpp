#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

// Keys of one's own on the real binary: the [keys] section moves an action to another key, and the
// old key no longer does it; an entry that names no key, or a key another action has, is told in a
// line and that action keeps its own key.

namespace {

using namespace std::chrono_literals;

constexpr int swimFrames = 20;  // at these frame rates every frame is one physics step

// The open water above the sand, which the view of the whole tank moves through as the fish swims.
Screenshot water(const Screenshot& shot)
{
    return shot.crop(0, 0, shot.width, 320);
}

class KeysE2ETest : public ::testing::Test {
protected:
    void start(const std::string& keys)
    {
        // A quality named keeps the word to a slow machine out of the output checked.
        game = std::make_unique<GameRun>("[window]\nwidth=800\nheight=800\n[graphics]\nquality=full\n[keys]\n" + keys,
                                         XServer::Private);
        game->start();
        ASSERT_TRUE(game->waitForWindow()) << game->output();
        ASSERT_TRUE(game->waitForFrames(3, 180s)) << game->output();
        game->tapKey("F6");  // without the glow the software renderer draws twice as many frames
    }

    // A shot of a frame drawn after everything sent so far has been handled.
    Screenshot shot()
    {
        EXPECT_TRUE(game->waitForFrames(game->framesShown() + 3, 120s)) << "the game stopped drawing";
        return water(game->screenshot());
    }

    // How far the view moved while `key` was held for some frames.
    double viewMovedHolding(const std::string& key)
    {
        const Screenshot before = shot();
        game->keyDown(key);
        EXPECT_TRUE(game->waitForFrames(game->framesShown() + swimFrames, 120s));
        game->keyUp(key);
        const double moved = before.meanDifference(shot());
        std::cout << key << " moved the view by " << moved << std::endl;
        return moved;
    }

    void quitPrinting(const std::string& output)
    {
        game->tapKey("Escape");
        EXPECT_EQ(game->waitForExit(60s), 0);
        EXPECT_EQ(game->output(), output);
    }

    std::unique_ptr<GameRun> game;
};

TEST_F(KeysE2ETest, ForwardOnTheUpArrowSwimsWithItAndNoLongerWithW)
{
    start("forward = UP\n");
    EXPECT_LT(viewMovedHolding("w"), 1.0);
    EXPECT_GT(viewMovedHolding("Up"), 2.0);
    quitPrinting("");
}

TEST_F(KeysE2ETest, ABadNameAndAKeyGivenTwiceAreToldAndThoseActionsKeepTheirKeys)
{
    start("forward = UP\nback = NOPE\nleft = UP\n");
    EXPECT_GT(viewMovedHolding("Up"), 2.0);
    EXPECT_GT(viewMovedHolding("s"), 2.0) << "back on S, as ever";
    EXPECT_GT(viewMovedHolding("a"), 2.0) << "left on A, as ever";
    quitPrinting("ERROR: [keys] back = NOPE: no such key. Using S instead.\n"
                 "ERROR: [keys] left = UP: already the key of forward. Using A instead.\n");
}

} // namespace
