#pragma once

#include "app/FrameTime.h"

// The game's time: the window's frames with the paused ones taken out. While paused nothing in the
// game moves or ages, and the clock the shaders animate with stands still; on resuming, game time
// goes on from where it stopped, so nothing jumps by the time spent paused.
class GameClock {
public:
    // The game's share of a frame the window took: all of it in play, nothing while paused. Whether
    // a frame counts is decided by the state after its events, so the frame in which P pauses is
    // already still, and the one in which P resumes moves by its own length only.
    FrameTime advance(const FrameTime& frame);

    bool paused = false;
    double playedTime = 0.0;  // seconds of play since the first frame, pauses left out

private:
    double pausedTime = 0.0;  // seconds spent paused, all pauses together
    double gameTime = 0.0;    // seconds: the window's clock less the pauses, as of the latest frame of play
};
