#pragma once

#include <optional>
#include <string>

class BestTimeStore;

// How long a won game took, against the best time before it.
struct WinTime {
    double seconds = 0.0;               // of play, from the first frame to the win
    std::optional<double> previousBest; // seconds; none before the first win
    bool newBest = false;               // faster than every win before (or the first)
    bool saved = false;                 // a new best, and kept as the best time
};

// Compares a won game's time with the stored best and stores it if it is faster.
WinTime recordWinTime(const BestTimeStore& store, double seconds);

// The line under "YOU WON!": "Time 73.4 s   Best 61.2 s", or "Time 61.2 s   New best!".
std::string winTimeText(const WinTime& time);
