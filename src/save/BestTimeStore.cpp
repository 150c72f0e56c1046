#include "save/BestTimeStore.h"

#include "save/SecondsText.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr size_t largestFile = 64;  // bytes; a best time takes about ten
// What a file that is no time holds, in the player's words.
constexpr const char* noTime = "holds no valid best time";

// The seconds a best-time file holding `text` stands for: at most largestFile bytes, one time
// (secondsText), a line end after it at most.
std::optional<double> storedTime(std::string_view text)
{
    if (text.size() > largestFile) {
        return std::nullopt;
    }
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    return secondsText::read(text);
}

} // namespace

BestTimeStore::BestTimeStore(std::filesystem::path file) : stored(std::move(file), "the best time")
{
}

std::filesystem::path BestTimeStore::userFile(const char* xdgDataHome, const char* home)
{
    return SavedFile::userFile("best-time", xdgDataHome, home);
}

std::filesystem::path BestTimeStore::userFile()
{
    return userFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

Kept<double> BestTimeStore::read() const
{
    const RegularFile file = stored.read(largestFile);
    if (!file.wasRead()) {
        return Kept<double>::unread(file, noTime);
    }
    const std::optional<double> seconds = storedTime(file.bytes);
    if (!seconds) {
        return {Kept<double>::State::Invalid, std::nullopt, noTime};
    }
    return {Kept<double>::State::Held, seconds, ""};
}

std::optional<double> BestTimeStore::load() const
{
    const Kept<double> best = read();
    if (best.state == Kept<double>::State::Unreadable) {
        stored.reportReadFailure(best.reason);
    } else if (best.state == Kept<double>::State::Invalid) {
        std::cout << "ERROR: '" << file().string() << "' " << noTime << ". Ignoring it." << std::endl;
    }
    return best.contents;
}

void BestTimeStore::reportKeptUnsaved(const Kept<double>& best) const
{
    const bool unreadable = best.state == Kept<double>::State::Unreadable;
    stored.reportKeptUnsaved(unreadable ? "it could not be read (" + best.reason + ")" : "it " + best.reason);
}

bool BestTimeStore::save(double seconds) const
{
    const std::filesystem::path temporary = writeTemporary(seconds);
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path BestTimeStore::writeTemporary(double seconds) const
{
    const std::optional<std::string> text = secondsText::written(seconds);
    // By the very rule loading goes by, so that no save puts a file the game would turn away over
    // a good best.
    if (!file().empty() && !text) {
        stored.reportSaveFailure(secondsText::shortest(seconds) + " is not a time " + secondsText::range);
        return {};
    }
    return stored.writeTemporary(text.value_or("") + "\n");
}

bool BestTimeStore::replaceWith(const std::filesystem::path& temporary) const
{
    return stored.replaceWith(temporary);
}
