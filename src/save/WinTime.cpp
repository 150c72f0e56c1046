#include "save/WinTime.h"

#include <cstdio>

namespace {

// Tenths of a second, as the player reads them.
std::string tenths(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

std::string winTimeText(const WinTime& time)
{
    const std::string played = "Time " + tenths(time.seconds);
    if (time.newBest) {
        return played + "   New best!";
    }
    return time.previousBest ? played + "   Best " + tenths(*time.previousBest) : played;
}
