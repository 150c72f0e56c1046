#pragma once

#include "game/RecordedRun.h"

#include <optional>
#include <span>

// Records the game being played as a RecordedRun: fed the fish's pose after every frame of play at
// the game time of that frame, it keeps the pose at each 1/30 s in between.
class RunRecorder {
public:
    RunRecorder();

    // A new game: the fish at `start` at game time 0.
    void begin(const FishPose& start);
    // After a frame of play: the fish at `pose` at `time` seconds of game time, having collected the
    // starfish centred at `starfish` in that frame. Frames must come in the order of their times.
    void record(double time, const FishPose& pose, std::span<const glm::vec3> starfish);
    // The game as won at the time of the latest frame; none when it ran longer than a run is kept.
    std::optional<RecordedRun> finish() const;

private:
    RecordedRun run;               // samples up to the latest frame, pickups so far
    double latestTime = 0.0;       // seconds of game time at the latest frame
    FishPose latestPose;           // the fish there
    bool tooLong = false;          // the game has outlasted RecordedRun::longestRun
};
