#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How long a won game took, against the best time kept before it and among the ten best wins, as
// known at the moment of the win. A new best is saved after that moment, off the frame
// (BestRecord): whether the save succeeds is not known here, and a failure is a line of its own.
struct WinTime {
    double seconds = 0.0;                // of play, from the first frame to the win
    std::optional<double> previousBest;  // seconds; none before the first win, and none when the best
                                         // time's file could not be read or holds no time
    bool newBest = false;                // faster than the best before, or the first win: to be saved
    std::optional<int> place;            // among the best times, 1 to 10; none when slower than the
                                         // tenth, or when the table's file could not be read or judged
};

// The line under "YOU WON!", in the language in use: "Time 73.4 s   Best 61.2 s", "Time 61.2 s   New best!", or only
// "Time 75.0 s" when there was a best time's file that could not be judged; a place from 2 on
// follows: "Time 73.4 s   Best 61.2 s   3rd best".
std::string winTimeText(const WinTime& time);

// A place as the language in use counts it: "1st", "2nd", "3rd", "4th" ... "10th" (German "1.");
// beyond the table's ten, as English does: "11th", "21st".
std::string placeText(int place);

// The moment of a win in the player's local time, to the minute: "2026-12-31 21:05"; "-" when it
// is not known (or beyond what the system's calendar holds).
std::string winMomentText(std::optional<std::int64_t> secondsSinceEpoch);
