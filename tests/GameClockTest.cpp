#include "app/GameClock.h"

#include <gtest/gtest.h>

namespace {

// One frame as the window took it, the pause as its events left it, and what the game sees of it.
struct ClockStep {
    bool paused;
    FrameTime window;
    PlayedFrame expected;
};

// Play, P (the pausing frame is already still), five seconds paused, P again, play on: the
// animation time goes on from 10.0 as if the pause had not been, each frame by its own length.
const ClockStep steps[] = {
    {false, {10.0f, 0.1f}, {10.0f, 0.1f}},
    {true, {10.1f, 0.1f}, {10.0f, 0.0f}},
    {true, {15.1f, 5.0f}, {10.0f, 0.0f}},
    {false, {15.2f, 0.1f}, {10.1f, 0.1f}},
    {false, {15.3f, 0.1f}, {10.2f, 0.1f}},
};

TEST(GameClockTest, PausedFramesGiveNoTimeAndResumingGoesOnWhereItStopped)
{
    GameClock clock;
    int frame = 0;
    float stoppedAt = 0.0f;
    for (const ClockStep& step : steps) {
        clock.paused = step.paused;
        const PlayedFrame played = clock.advance(step.window);
        EXPECT_NEAR(played.animationTime, step.expected.animationTime, 1e-5f) << "frame " << frame;
        EXPECT_EQ(played.deltaTime, step.expected.deltaTime) << "frame " << frame;
        if (step.paused) {
            EXPECT_EQ(played.animationTime, stoppedAt) << "frame " << frame << ": the time stands exactly still";
        }
        stoppedAt = played.animationTime;
        ++frame;
    }
}

TEST(GameClockTest, UnpausedClockIsTheWindowsAndCountsEveryFrame)
{
    GameClock clock;
    EXPECT_FALSE(clock.paused) << "a game starts running";
    const PlayedFrame played = clock.advance({2.5f, 0.016f});
    EXPECT_EQ(played.animationTime, 2.5f);
    EXPECT_EQ(played.deltaTime, 0.016f);
}

} // namespace
