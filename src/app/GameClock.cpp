/*
 * Adds each frame's length to either the played or the paused time.
 */
#include "app/GameClock.h"

FrameTime GameClock::advance(const FrameTime& frame)
{
    if (paused) {
        pausedTime += frame.deltaTime;
    } else {
        playedTime += frame.deltaTime;
        // After a pause of 5 seconds, a window clock of 16 gives game time 11.
        gameTime = frame.currentTime - pausedTime;
    }
    return {static_cast<float>(gameTime), paused ? 0.0f : frame.deltaTime};
}
