#include "save/BestRecord.h"

#include <cmath>

namespace {

constexpr double sameTime = 0.001;  // seconds; the best time's file keeps whole milliseconds

} // namespace

BestRecord::BestRecord(std::filesystem::path bestTimeFile, std::filesystem::path bestRunFile, std::uint64_t layout)
    : times(std::move(bestTimeFile)), runs(std::move(bestRunFile), layout)
{
    const std::optional<double> best = times.load();
    std::optional<RecordedRun> run = runs.load();
    if (!run) {
        return;
    }
    if (!best || std::abs(run->seconds - *best) > sameTime) {
        runs.reportIgnored("it is not the run of the best time");
        return;
    }
    bestRun = std::make_shared<const RecordedRun>(std::move(*run));
}

BestRecord::BestRecord(std::uint64_t layout)
    : BestRecord(BestTimeStore::userFile(), BestRunStore::userFile(), layout)
{
}

WinTime BestRecord::recordWin(double seconds, std::shared_ptr<const RecordedRun> run)
{
    const Kept<double> kept = times.read();
    if (!kept.mayBeReplaced()) {
        times.reportKeptUnsaved(kept);
        return {seconds, std::nullopt, false};
    }
    // The file may not hold this game's bests yet: their saves may be queued still, or have failed.
    std::optional<double> best = kept.contents;
    if (!best || (fastestWin && *fastestWin < *best)) {
        best = fastestWin;
    }
    const WinTime time{seconds, best, !best || seconds < *best};
    if (time.newBest) {
        fastestWin = seconds;
        saving.post([this, seconds, run = std::move(run)] { saveBest(seconds, run.get()); });
    }
    return time;
}

void BestRecord::waitForSaves()
{
    saving.waitUntilDone();
}

void BestRecord::saveBest(double seconds, const RecordedRun* run) const
{
    // A run saved without its time would be a best run of a slower best.
    if (times.save(seconds) && run != nullptr) {
        saveRun(*run);
    }
}

void BestRecord::saveRun(const RecordedRun& run) const
{
    const Kept<RecordedRun> kept = runs.read();
    if (!kept.mayBeReplaced()) {
        runs.reportKeptUnsaved(kept);
        return;
    }
    runs.save(run);
}
