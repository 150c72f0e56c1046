/*
 * Walks a cursor through a recorded run's pickups as game time advances, handing out each once
 * until a restart.
 */
#include "game/BestRunReplay.h"

#include <utility>

// Members initialise in declaration order, so run copies the pointer before nextRun takes it.
BestRunReplay::BestRunReplay(std::shared_ptr<const RecordedRun> run) : run(run), nextRun(std::move(run))
{
}

void BestRunReplay::raceNextGame(std::shared_ptr<const RecordedRun> newer)
{
    nextRun = std::move(newer);
}

void BestRunReplay::restart()
{
    run = nextRun;
    time = 0.0;
    nextPickup = 0;
}

std::span<const RunPickup> BestRunReplay::update(double now)
{
    time = now;
    if (!run) {
        return {};
    }
    const size_t first = nextPickup;
    while (nextPickup < run->pickups.size() && run->pickups[nextPickup].time <= time) {
        ++nextPickup;
    }
    return std::span(run->pickups).subspan(first, nextPickup - first);
}

FishPose BestRunReplay::pose() const
{
    return run ? run->poseAt(time) : FishPose{};
}
