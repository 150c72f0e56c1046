#pragma once

#include "game/RecordedRun.h"
#include "save/BestRunStore.h"
#include "save/BestTimeStore.h"
#include "save/SaveQueue.h"
#include "save/WinTime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// The best time and the run that set it, kept as one record in their two files. The ghost races a
// run only when its time is the best time; a new best replaces the best time first and its run only
// once the time is saved. No file that could not be read or judged is replaced. Saving happens off
// the frame, one save after another on a thread of its own (SaveQueue); every failure is one line.
class BestRecord {
public:
    // Reads the best time, then the best run (each failure one line). `layout`: the fingerprint of
    // the tank the game plays in.
    BestRecord(std::filesystem::path bestTimeFile, std::filesystem::path bestRunFile, std::uint64_t layout);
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
    WinTime recordWin(double seconds, std::shared_ptr<const RecordedRun> run);
    // Returns once every save queued before is done: before the game ends, so that a win just before
    // it is kept.
    void waitForSaves();

private:
    // On the saving thread.
    void saveBest(double seconds, const RecordedRun* run) const;
    void saveRun(const RecordedRun& run) const;

    BestTimeStore times;
    BestRunStore runs;
    std::shared_ptr<const RecordedRun> bestRun;  // as start-up found it, if it is the best time's
    std::optional<double> fastestWin;            // seconds; the fastest new best given so far
    SaveQueue saving;  // last: done with its queue before the stores go
};
