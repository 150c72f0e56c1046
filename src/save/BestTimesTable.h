#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One of the best wins.
struct BestTimeEntry {
    double seconds = 0.0;               // of play, as the best time counts them
    std::optional<std::int64_t> wonAt;  // seconds since the epoch, UTC; none: not known (a best time
                                        // kept before the table was)

    bool operator==(const BestTimeEntry&) const = default;
};

// The ten fastest wins, fastest first. A win as fast as one before it places after it: the first
// to reach a time keeps its place.
class BestTimesTable {
public:
    static constexpr std::size_t largest = 10;  // entries

    // Puts `win` in its place and returns that place, 1 for the fastest; none, and the table as it
    // was, when the table is full and `win` is no faster than the last.
    std::optional<int> place(const BestTimeEntry& win);
    // The best time kept in its own file, first with no known date, when no entry is as fast to the
    // millisecond the file keeps: the table began after it, or a save of the table failed where the
    // best time's did not.
    void includeBest(double seconds);

    const std::vector<BestTimeEntry>& entries() const { return wins; }

private:
    std::vector<BestTimeEntry> wins;  // fastest first, at most `largest`
};
