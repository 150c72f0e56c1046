#pragma once

#include <optional>
#include <string>

// How long a won game took, against the best time kept before it, as known at the moment of the
// win. A new best is saved after that moment, off the frame (BestRecord): whether the save
// succeeds is not known here, and a failure is a line of its own.
struct WinTime {
    double seconds = 0.0;                // of play, from the first frame to the win
    std::optional<double> previousBest;  // seconds; none before the first win, and none when the best
                                         // time's file could not be read or holds no time
    bool newBest = false;                // faster than the best before, or the first win: to be saved
};

// The line under "YOU WON!": "Time 73.4 s   Best 61.2 s", "Time 61.2 s   New best!", or only
// "Time 75.0 s" when there was a best time's file that could not be judged.
std::string winTimeText(const WinTime& time);
