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

std::optional<RecordedRun> BestRunStore::load() const
{
    const std::optional<std::string> bytes = stored.read(runFile::largestSize);
    if (!bytes) {
        return std::nullopt;
    }
    runFile::Decoded decoded = runFile::decode(*bytes, layout);
    if (!decoded.run) {
        std::cout << "ERROR: Ignoring the best run in '" << file().string() << "': " << decoded.failure
                  << ". No ghost this time." << std::endl;
    }
    return std::move(decoded.run);
}

bool BestRunStore::save(const RecordedRun& run) const
{
    const std::filesystem::path temporary = writeTemporary(run);
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path BestRunStore::writeTemporary(const RecordedRun& run) const
{
    return stored.writeTemporary(runFile::encode(run, layout));
}

bool BestRunStore::replaceWith(const std::filesystem::path& temporary) const
{
    return stored.replaceWith(temporary);
}
