#pragma once

#include "save/RegularFile.h"

#include <filesystem>
#include <string>

// A small file of the player's, such as the best time, replaced whole on every save: a new file is
// written beside the old one, flushed and renamed over it, so that a crash or a power loss at any
// moment leaves either the old contents or the new, never a broken or empty file. Every failure is
// reported as one line on standard output, naming what the file keeps; the game goes on.
class SavedFile {
public:
    // `what` names the contents in messages: "the best time". `file` empty: there is no place to
    // keep them (saving reports it).
    SavedFile(std::filesystem::path file, std::string what);

    // "$XDG_DATA_HOME/brine-dart/NAME", or "$HOME/.local/share/brine-dart/NAME" when XDG_DATA_HOME
    // is unset, empty or not absolute; empty when HOME is not absolute either.
    static std::filesystem::path userFile(const std::string& name, const char* xdgDataHome, const char* home);

    // The file, at most `largest` bytes of it, or what stood in the way (readRegularFile: never
    // blocks). Says nothing: the caller tells what it made of it.
    RegularFile read(size_t largest) const;

    // The two halves of a save. The first writes `contents` to a new file in the same directory
    // and flushes it to the disk; it returns that file's path, or an empty path after a failure.
    // The second renames it over the file and flushes the directory (where the directory allows).
    std::filesystem::path writeTemporary(const std::string& contents) const;
    bool replaceWith(const std::filesystem::path& temporary) const;
    bool save(const std::string& contents) const;

    // One line each: "ERROR: Failed to read WHAT from 'PATH': REASON", "ERROR: Failed to save WHAT to
    // 'PATH': REASON", and "ERROR: Not saving WHAT to 'PATH': WHY." for a file kept as it is.
    void reportReadFailure(const std::string& reason) const;
    void reportSaveFailure(const std::string& reason) const;
    void reportKeptUnsaved(const std::string& why) const;

    const std::filesystem::path& file() const { return path; }

private:
    static void report(const std::string& line);

    std::filesystem::path path;
    std::string what;
};
