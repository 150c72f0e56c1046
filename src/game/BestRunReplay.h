#pragma once

#include "game/RecordedRun.h"

#include <cstddef>
#include <memory>
#include <span>

// What the best run's replay shows at the game time it has come to: the pose of that run's fish
// then, and the starfish it collected on the way there. Each game races the run it started with;
// a newer best given meanwhile is raced from the next game on.
class BestRunReplay {
public:
    explicit BestRunReplay(std::shared_ptr<const RecordedRun> run);

    // The run the next game races (none: no ghost), once restart starts it; the current game keeps
    // its own.
    void raceNextGame(std::shared_ptr<const RecordedRun> newer);
    // A new game: back to the start of the run, or of the run given since.
    void restart();
    // Game time has come to `time` seconds: the run's pickups reached since the last update or
    // restart, in the order collected; valid until the next restart.
    std::span<const RunPickup> update(double time);

    bool hasRun() const { return run != nullptr; }
    // Where the run's fish is now; the run's start without a run.
    FishPose pose() const;

private:
    std::shared_ptr<const RecordedRun> run;      // what this game races
    std::shared_ptr<const RecordedRun> nextRun;  // what the next game races
    double time = 0.0;                           // seconds of game time
    size_t nextPickup = 0;                       // the first of the run's pickups not reached yet
};
