#include "save/BestTimesStore.h"

#include "save/SecondsText.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view header = "brine-dart best-times ";  // then the format
constexpr unsigned format = 1;
constexpr size_t largestFile = 64 * 1024;  // bytes; ten wins take about 350
constexpr const char* damaged = "damaged";
constexpr const char* notATable = "not a best-times file";

// The moments a file can hold, 1970-01-01T00:00:00Z to 9999-12-31T23:59:59Z: four-digit years.
constexpr std::int64_t lastMoment = 253402300799;  // seconds since the epoch
constexpr const char* momentFormat = "%Y-%m-%dT%H:%M:%SZ";
constexpr const char* unknownMoment = "-";

// A clock set before 1970 or past 9999 gives a win of no known date.
std::string momentText(std::optional<std::int64_t> moment)
{
    if (!moment || *moment < 0 || *moment > lastMoment) {
        return unknownMoment;
    }
    const auto time = static_cast<std::time_t>(*moment);
    std::tm parts{};
    char text[32];
    if (gmtime_r(&time, &parts) == nullptr || std::strftime(text, sizeof text, momentFormat, &parts) == 0) {
        return unknownMoment;
    }
    return text;
}

// `text` as a moment; the outer none when it is none the file can hold. Only the form momentText
// writes is taken: a moment read back is written again the same, with no day or hour out of range
// that the system would carry over.
std::optional<std::optional<std::int64_t>> readMoment(const std::string& text)
{
    if (text == unknownMoment) {
        return std::optional<std::int64_t>();
    }
    std::tm parts{};
    const char* end = strptime(text.c_str(), momentFormat, &parts);
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    const std::int64_t moment = timegm(&parts);
    if (momentText(moment) != text) {
        return std::nullopt;
    }
    return std::optional(moment);
}

std::optional<BestTimeEntry> readEntry(std::string_view line)
{
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> seconds = secondsText::read(line.substr(0, space));
    const std::optional<std::optional<std::int64_t>> moment = readMoment(std::string(line.substr(space + 1)));
    if (!seconds || !moment) {
        return std::nullopt;
    }
    return BestTimeEntry{*seconds, *moment};
}

Kept<BestTimesTable> invalid(std::string reason)
{
    return {Kept<BestTimesTable>::State::Invalid, std::nullopt, std::move(reason)};
}

// The wins after the header line: whole lines, fastest first, at most a table's worth.
Kept<BestTimesTable> readEntries(std::string_view lines)
{
    BestTimesTable table;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const std::optional<BestTimeEntry> win =
            end == std::string_view::npos ? std::nullopt : readEntry(lines.substr(0, end));
        const std::vector<BestTimeEntry>& before = table.entries();
        const bool full = before.size() == BestTimesTable::largest;
        if (!win || full || (!before.empty() && win->seconds < before.back().seconds)) {
            return invalid(damaged);
        }
        table.place(*win);
        lines.remove_prefix(end + 1);
    }
    return {Kept<BestTimesTable>::State::Held, std::move(table), ""};
}

Kept<BestTimesTable> readTable(std::string_view bytes)
{
    const size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos || !bytes.starts_with(header)) {
        return invalid(notATable);
    }
    const std::string_view version = bytes.substr(header.size(), headerEnd - header.size());
    unsigned found = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), found);
    if (error != std::errc() || end != version.data() + version.size() || found == 0) {
        return invalid(notATable);
    }
    if (found > format) {
        return invalid("written by a newer version of the game (format " + std::to_string(found) + ")");
    }
    return readEntries(bytes.substr(headerEnd + 1));
}

} // namespace

BestTimesStore::BestTimesStore(std::filesystem::path file) : stored(std::move(file), "the best times")
{
}

std::filesystem::path BestTimesStore::besideBestTime(const std::filesystem::path& bestTimeFile)
{
    return bestTimeFile.empty() ? std::filesystem::path() : bestTimeFile.parent_path() / "best-times";
}

Kept<BestTimesTable> BestTimesStore::read() const
{
    const RegularFile file = stored.read(largestFile);
    if (!file.wasRead()) {
        return Kept<BestTimesTable>::unread(file, "too large");
    }
    return readTable(file.bytes);
}

Kept<BestTimesTable> BestTimesStore::load() const
{
    Kept<BestTimesTable> kept = read();
    if (kept.state == Kept<BestTimesTable>::State::Unreadable) {
        stored.reportReadFailure(kept.reason);
    } else if (kept.state == Kept<BestTimesTable>::State::Invalid) {
        std::cout << "ERROR: Ignoring the best times in '" << file().string() << "': " << kept.reason << "."
                  << std::endl;
    }
    return kept;
}

void BestTimesStore::reportKeptUnsaved(const Kept<BestTimesTable>& kept) const
{
    const bool unreadable = kept.state == Kept<BestTimesTable>::State::Unreadable;
    stored.reportKeptUnsaved(unreadable ? "it could not be read (" + kept.reason + ")" : "it is " + kept.reason);
}

bool BestTimesStore::save(const BestTimesTable& table) const
{
    std::string text = std::string(header) + std::to_string(format) + "\n";
    for (const BestTimeEntry& win : table.entries()) {
        const std::optional<std::string> seconds = secondsText::written(win.seconds);
        // By the rule reading goes by, so that no save puts a table the game would turn away.
        if (!seconds && !file().empty()) {
            stored.reportSaveFailure(secondsText::shortest(win.seconds) + " is not a time " + secondsText::range);
            return false;
        }
        text += seconds.value_or("") + " " + momentText(win.wonAt) + "\n";
    }
    return stored.save(text);
}
