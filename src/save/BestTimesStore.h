#pragma once

#include "save/BestTimesTable.h"
#include "save/Kept.h"
#include "save/SavedFile.h"

#include <filesystem>
#include <optional>
#include <string>

// The ten best wins, kept in a text file of their own beside the best time:
//   brine-dart best-times 1
//   61.234 2026-12-31T20:52:41Z
//   73.400 -
// the format and its version, then one line per win, fastest first: its seconds as the best time
// writes them, and the moment of the win in UTC ("-": not known). A crash or a power loss while
// saving leaves the old table or the new one (SavedFile). Every failure is one line on standard
// output; the game goes on.
class BestTimesStore {
public:
    // `file` empty: there is no place to keep the table (saving reports it).
    explicit BestTimesStore(std::filesystem::path file);

    // "best-times" in the directory of `bestTimeFile` (BestTimeStore::userFile); empty when it is.
    static std::filesystem::path besideBestTime(const std::filesystem::path& bestTimeFile);

    // What the file holds, silently: the table, or why there is none. A file of a newer format is
    // Invalid, as is one that is damaged: either may hold wins the player would miss. Never blocks.
    Kept<BestTimesTable> read() const;
    // The same, with one line for a file that could not be read or judged.
    Kept<BestTimesTable> load() const;
    // One line: the table is not saved over `kept`, which could not be read or judged.
    void reportKeptUnsaved(const Kept<BestTimesTable>& kept) const;
    // Makes `table` what the file holds, whatever it holds now; false (reported) if it could not, or
    // if a time in it is not one read would take back.
    bool save(const BestTimesTable& table) const;

    const std::filesystem::path& file() const { return stored.file(); }

private:
    SavedFile stored;
};
