/*
 * Subtracts paused time from the window's clock: after 3 s paused at 10 s, 13 s reads as 10.
 */
#include "app/GameClock.h"

PlayedFrame GameClock::advance(const FrameTime& frame)
{
    if (paused) {
        pausedSeconds += frame.deltaTime;
    } else {
        animationTime = frame.currentTime - pausedSeconds;
    }
    return {static_cast<float>(animationTime), paused ? 0.0f : frame.deltaTime};
}
