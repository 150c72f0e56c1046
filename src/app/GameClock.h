#pragma once

#include "app/FrameTime.h"

// A frame as the game sees it.
struct PlayedFrame {
    float animationTime = 0.0f;  // seconds: what the shaders animate with, pauses left out
    float deltaTime = 0.0f;      // seconds of play in the frame: all of it, or nothing while paused
};

// The pause, and the clock the shaders animate with: the window's clock less the time spent paused,
// so that while paused nothing waves or flickers, and on resuming it goes on from where it stopped.
// It runs on through new games, which start the game's own clock (GameRound) afresh instead.
class GameClock {
public:
    // The window's frame as the game sees it. Whether a frame counts is decided by the state after its events, so the
    // frame in which P pauses is already still, and the one in which P resumes moves by its own
    // length only.
    PlayedFrame advance(const FrameTime& frame);

    bool paused = false;

private:
    double pausedSeconds = 0.0;  // spent paused, all pauses of the run together
    double animationTime = 0.0;  // seconds: the window's clock less the pauses, as of the latest frame of play
};
