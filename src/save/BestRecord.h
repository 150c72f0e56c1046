#pragma once

#include "game/RecordedRun.h"
#include "save/BestRunStore.h"
#include "save/BestTimeStore.h"
#include "save/BestTimesStore.h"
#include "save/SaveQueue.h"
#include "save/WinTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The best time and the run that set it, kept as one record in their two files, and the ten best
// wins in a table beside them (BestTimesStore). The ghost races a run only when its time is the best
// time; a new best replaces the best time first, its run only once the time is saved, and the table
// after them. No file that could not be read or judged is replaced. Saving happens off the frame, one
// save after another on a thread of its own (SaveQueue); every failure is one line.
class BestRecord {
public:
    // The moment of a win: seconds since the epoch, UTC.
    using Clock = std::function<std::int64_t()>;

    // Reads the best time, then the best run, then the table of best times beside the best time
    // (each failure one line). `layout`: the fingerprint of the tank the game plays in. `clock`
    // dates the wins.
    BestRecord(std::filesystem::path bestTimeFile, std::filesystem::path bestRunFile, std::uint64_t layout,
               Clock clock = systemClock);
    // The player's own files (BestTimeStore::userFile, BestRunStore::userFile).
    explicit BestRecord(std::uint64_t layout);

    // The run the first game's ghost races: the best run start-up found, when it was won in the best
    // time (to the millisecond the file keeps); otherwise none, and one line.
    const std::shared_ptr<const RecordedRun>& startingRun() const { return bestRun; }

    // A won game of `seconds`, judged against the best time's file as it is now (a small file, read
    // at once) and the new bests given before, and returned for the player to see at once. A new best
    // is queued for saving: its time, then `run` (none: the game was too long to keep one), shared
    // with whoever races it. A best time that could not be read or holds no time is kept as it is:
    // the win is judged against nothing and is no new best (one line).
    // The win also takes its place among the best times as the game knows them (start-up's table,
    // led by the best time, and the wins given since), dated by the clock, and a changed table is
    // queued for saving; no place when the table's file could not be read or judged at start-up (one
    // line: it is kept as it is).
    WinTime recordWin(double seconds, std::shared_ptr<const RecordedRun> run);
    // The best times as the game knows them now, fastest first. For the main thread.
    std::vector<BestTimeEntry> bestTimes() const { return table.entries(); }
    // False when the table's file could not be read or judged at start-up: no win is placed or saved.
    bool bestTimesKept() const { return tableAtStart.mayBeReplaced(); }
    // Returns once every save queued before is done: before the game ends, so that a win just before
    // it is kept.
    void waitForSaves();

    // The system's clock.
    static std::int64_t systemClock();

private:
    // At start-up, after the best time: the run the ghost races, and the table with the best time in it.
    void keepRunOfTheBest(std::optional<double> best);
    void loadTable(std::optional<double> best);
    WinTime againstTheBest(double seconds, std::shared_ptr<const RecordedRun> run);
    // `best`: the best time the win was judged against.
    std::optional<int> placeAmongTheBest(double seconds, std::optional<double> best);

    // On the saving thread.
    void saveBest(double seconds, const RecordedRun* run) const;
    void saveRun(const RecordedRun& run) const;
    void saveTable(const BestTimesTable& wins) const;

    BestTimeStore times;
    BestRunStore runs;
    BestTimesStore tableStore;
    Clock clock;
    std::shared_ptr<const RecordedRun> bestRun;  // as start-up found it, if it is the best time's
    std::optional<double> fastestWin;            // seconds; the fastest new best given so far
    Kept<BestTimesTable> tableAtStart;           // the file as start-up judged it; its contents are in `table`
    BestTimesTable table;                        // start-up's, led by the best time, and the wins since
    SaveQueue saving;  // last: done with its queue before the stores go
};
