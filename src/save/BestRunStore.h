#pragma once

#include "game/RecordedRun.h"
#include "save/Kept.h"
#include "save/SavedFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The run of the best time, kept beside it in a file of its own (the format of RunFile), for the
// ghost to replay. A crash or a power loss while saving leaves the old run or the new one
// (SavedFile). Every failure is one line on standard output; the game goes on without a ghost.
class BestRunStore {
public:
    // `layout`: the fingerprint of the tank the game plays in; a run recorded in another is not
    // taken. `file` empty: there is no place to keep a run (saving reports it).
    BestRunStore(std::filesystem::path file, std::uint64_t layout);

    // "best-run" beside the best time (BestTimeStore::userFile).
    static std::filesystem::path userFile();

    // What the file holds, silently: a run of this tank, or why there is none (a run of another
    // tank is Foreign: nothing of this game's is lost by replacing it).
    Kept<RecordedRun> read() const;
    // The best run; none when there is no file (silently), or when it cannot be read or is not a
    // run of this tank (reported).
    std::optional<RecordedRun> load() const;
    // Makes `run` the best run, whatever the file holds now; false (reported) if it could not.
    bool save(const RecordedRun& run) const;

    // The two halves of save, as SavedFile has them.
    std::filesystem::path writeTemporary(const RecordedRun& run) const;
    bool replaceWith(const std::filesystem::path& temporary) const;

    // One line each: the run found is not raced, for `reason` ("truncated", ...); a new best's run is
    // not saved over `kept`, which could not be read or is no run the game could judge.
    void reportIgnored(const std::string& reason) const;
    void reportKeptUnsaved(const Kept<RecordedRun>& kept) const;

    const std::filesystem::path& file() const { return stored.file(); }

private:
    SavedFile stored;
    std::uint64_t layout;
};
