#include "save/BestRecord.h"

#include <cmath>
#include <ctime>

namespace {

constexpr double sameTime = 0.001;  // seconds; the best time's file keeps whole milliseconds

} // namespace

BestRecord::BestRecord(std::filesystem::path bestTimeFile, std::filesystem::path bestRunFile, std::uint64_t layout,
                       Clock clock)
    : times(std::move(bestTimeFile)), runs(std::move(bestRunFile), layout),
      tableStore(BestTimesStore::besideBestTime(times.file())), clock(std::move(clock))
{
    const std::optional<double> best = times.load();
    keepRunOfTheBest(best);
    loadTable(best);
}

void BestRecord::keepRunOfTheBest(std::optional<double> best)
{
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

void BestRecord::loadTable(std::optional<double> best)
{
    tableAtStart = tableStore.load();
    if (tableAtStart.contents) {
        table = std::move(*tableAtStart.contents);
        tableAtStart.contents.reset();
    }
    if (best && tableAtStart.mayBeReplaced()) {
        table.includeBest(*best);
    }
}

BestRecord::BestRecord(std::uint64_t layout)
    : BestRecord(BestTimeStore::userFile(), BestRunStore::userFile(), layout)
{
}

std::int64_t BestRecord::systemClock()
{
    return std::time(nullptr);
}

WinTime BestRecord::recordWin(double seconds, std::shared_ptr<const RecordedRun> run)
{
    WinTime time = againstTheBest(seconds, std::move(run));
    time.place = placeAmongTheBest(seconds, time.previousBest);
    return time;
}

WinTime BestRecord::againstTheBest(double seconds, std::shared_ptr<const RecordedRun> run)
{
    const Kept<double> kept = times.read();
    if (!kept.mayBeReplaced()) {
        times.reportKeptUnsaved(kept);
        return {seconds, std::nullopt, false, std::nullopt};
    }
    // The file may not hold this game's bests yet: their saves may be queued still, or have failed.
    std::optional<double> best = kept.contents;
    if (!best || (fastestWin && *fastestWin < *best)) {
        best = fastestWin;
    }
    const WinTime time{seconds, best, !best || seconds < *best, std::nullopt};
    if (time.newBest) {
        fastestWin = seconds;
        saving.post([this, seconds, run = std::move(run)] { saveBest(seconds, run.get()); });
    }
    return time;
}

std::optional<int> BestRecord::placeAmongTheBest(double seconds, std::optional<double> best)
{
    if (!tableAtStart.mayBeReplaced()) {
        tableStore.reportKeptUnsaved(tableAtStart);
        return std::nullopt;
    }
    // The best time's file may have been written since start-up (by another game).
    if (best) {
        table.includeBest(*best);
    }
    const std::optional<int> place = table.place({seconds, clock()});
    if (place) {
        saving.post([this, wins = table] { saveTable(wins); });
    }
    return place;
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

void BestRecord::saveTable(const BestTimesTable& wins) const
{
    // The file may have been changed since start-up; what the game cannot judge now stays too.
    const Kept<BestTimesTable> kept = tableStore.read();
    if (!kept.mayBeReplaced()) {
        tableStore.reportKeptUnsaved(kept);
        return;
    }
    tableStore.save(wins);
}
