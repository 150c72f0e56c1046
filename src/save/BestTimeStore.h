#pragma once

#include "save/Kept.h"
#include "save/SavedFile.h"

#include <filesystem>
#include <optional>
#include <string>

// The fastest won game, kept in one small text file of its own: the seconds as a decimal number.
// A crash or a power loss while saving leaves the old best or the new one (SavedFile). Every failure
// is reported as one line on standard output; the game goes on.
class BestTimeStore {
public:
    // `file` empty: there is no place to keep a best time (saving reports it).
    explicit BestTimeStore(std::filesystem::path file);

    // "$XDG_DATA_HOME/brine-dart/best-time", or "$HOME/.local/share/brine-dart/best-time" when
    // XDG_DATA_HOME is unset, empty or not absolute; empty when HOME is not absolute either.
    static std::filesystem::path userFile(const char* xdgDataHome, const char* home);
    // The same from this process's environment.
    static std::filesystem::path userFile();

    // What the file holds, silently: the best time in seconds, or why there is none. Never blocks
    // (a FIFO or a device standing there is turned away unread).
    Kept<double> read() const;
    // The best time in seconds; none when there is no file, or when it is no regular file, cannot be
    // read or does not hold a time (reported in one line).
    std::optional<double> load() const;
    // One line: a new best is not saved over `best`, which could not be read or holds no time.
    void reportKeptUnsaved(const Kept<double>& best) const;
    // Makes `seconds` the best time, whatever the file holds now; false (reported) if it could not,
    // or if `seconds` is not a time that load would take back.
    bool save(double seconds) const;

    // The two halves of save. The first writes `seconds` to a new file in the best time's directory
    // and flushes it to the disk; it returns that file's path, or an empty path after a failure. The
    // second renames it over the best time and flushes the directory (where the directory allows).
    std::filesystem::path writeTemporary(double seconds) const;
    bool replaceWith(const std::filesystem::path& temporary) const;

    const std::filesystem::path& file() const { return stored.file(); }

private:
    SavedFile stored;
};
