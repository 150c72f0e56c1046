/*
 * Keeps wins sorted by inserting each where it belongs, so nothing is ever re-sorted.
 */
#include "save/BestTimesTable.h"

#include <algorithm>
#include <cmath>

namespace {

// `seconds` as the files keep them: whole milliseconds.
double milliseconds(double seconds)
{
    return std::round(seconds * 1000.0);
}

} // namespace

std::optional<int> BestTimesTable::place(const BestTimeEntry& win)
{
    const auto faster = [](double seconds, const BestTimeEntry& entry) { return seconds < entry.seconds; };
    // Lands past equal times: 61.2 put into 60, 61.2, 70 gets index 2, so third place.
    const auto after = std::upper_bound(wins.begin(), wins.end(), win.seconds, faster);
    const auto place = static_cast<std::size_t>(after - wins.begin());
    if (place >= largest) {
        return std::nullopt;
    }
    wins.insert(after, win);
    if (wins.size() > largest) {
        wins.pop_back();
    }
    return static_cast<int>(place) + 1;
}

void BestTimesTable::includeBest(double seconds)
{
    // In whole milliseconds, 61.2341 equals a stored 61.234 (both 61234), so no duplicate is
    // added.
    if (wins.empty() || milliseconds(seconds) < milliseconds(wins.front().seconds)) {
        place({seconds, std::nullopt});
    }
}
