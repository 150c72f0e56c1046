/*
 * Turns a recorded run into file bytes and back, with runFile handling the format and SavedFile
 * the disk. Reading sorts the outcome into a Kept state, which load turns into a run or a reported
 * line. Saving writes a temporary file first, then renames it over the old one.
 */
#include "save/BestRunStore.h"

#include "save/RunFile.h"

#include <cstdlib>
#include <iostream>

BestRunStore::BestRunStore(std::filesystem::path file, std::uint64_t layout)
    : stored(std::move(file), "the best run"), layout(layout)
{
}

std::filesystem::path BestRunStore::userFile()
{
    return SavedFile::userFile("best-run", std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

Kept<RecordedRun> BestRunStore::read() const
{
    const RegularFile file = stored.read(runFile::largestSize);
    if (!file.wasRead()) {
        return Kept<RecordedRun>::unread(file, "too large");
    }
    runFile::Decoded decoded = runFile::decode(file.bytes, layout);
    if (decoded.run) {
        return {Kept<RecordedRun>::State::Held, std::move(decoded.run), ""};
    }
    // The choice decides mayBeReplaced: a Foreign run may give way to a new one, an Invalid file
    // may not.
    const auto state = decoded.otherLayout ? Kept<RecordedRun>::State::Foreign : Kept<RecordedRun>::State::Invalid;
    return {state, std::nullopt, decoded.failure};
}

std::optional<RecordedRun> BestRunStore::load() const
{
    Kept<RecordedRun> kept = read();
    if (kept.state == Kept<RecordedRun>::State::Unreadable) {
        stored.reportReadFailure(kept.reason);
    } else if (kept.state != Kept<RecordedRun>::State::Nothing && kept.state != Kept<RecordedRun>::State::Held) {
        reportIgnored(kept.reason);
    }
    // Contents come with Held alone, so each reported case returns none.
    return std::move(kept.contents);
}

bool BestRunStore::save(const RecordedRun& run) const
{
    const std::filesystem::path temporary = writeTemporary(run);
    // An empty path means the write failed: the rename is skipped and the old file stays.
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path BestRunStore::writeTemporary(const RecordedRun& run) const
{
    // The layout is encoded with the run, so that read can tell another tank's run.
    return stored.writeTemporary(runFile::encode(run, layout));
}

bool BestRunStore::replaceWith(const std::filesystem::path& temporary) const
{
    return stored.replaceWith(temporary);
}

void BestRunStore::reportIgnored(const std::string& reason) const
{
    std::cout << "ERROR: Ignoring the best run in '" << file().string() << "': " << reason
              << ". No ghost this time." << std::endl;
}

void BestRunStore::reportKeptUnsaved(const Kept<RecordedRun>& kept) const
{
    const bool unreadable = kept.state == Kept<RecordedRun>::State::Unreadable;
    stored.reportKeptUnsaved(unreadable ? "it could not be read (" + kept.reason + ")" : "it is " + kept.reason);
}
