#include "save/BestTimeStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr double longestTime = 1e7;   // seconds (about 116 days); anything longer is not a game's time
constexpr size_t largestFile = 64;    // bytes; a best time takes about ten
// What the file can hold: whole milliseconds, more than none, up to longestTime.
constexpr const char* timeRange = "from 0.001 to 10000000 seconds";
// What a file that is no time holds, in the player's words.
constexpr const char* noTime = "holds no valid best time";

// The seconds a best-time file holding `text` stands for: at most largestFile bytes, one decimal
// number, a line end after it at most, within a game's range. Loading and saving both go by it.
std::optional<double> storedTime(std::string_view text)
{
    if (text.size() > largestFile) {
        return std::nullopt;
    }
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0
        || seconds > longestTime) {
        return std::nullopt;
    }
    return seconds;
}

std::string formattedTime(double seconds)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3);
    return error == std::errc() ? std::string(text, end) + "\n" : std::string();
}

// `value` in the fewest digits that read back as it, as %g would lay them out: "0.0004",
// "1.0000001e+07", "nan".
std::string shortestText(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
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
    const std::string text = formattedTime(seconds);
    // By the very rule loading goes by, so that no save puts a file the game would turn away over
    // a good best.
    if (!file().empty() && !storedTime(text)) {
        stored.reportSaveFailure(shortestText(seconds) + " is not a time " + timeRange);
        return {};
    }
    return stored.writeTemporary(text);
}

bool BestTimeStore::replaceWith(const std::filesystem::path& temporary) const
{
    return stored.replaceWith(temporary);
}
