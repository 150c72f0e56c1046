#include "save/WinTime.h"

#include "save/BestTimeStore.h"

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

WinTime recordWinTime(const BestTimeStore& store, double seconds)
{
    WinTime time{seconds, store.load()};
    time.newBest = !time.previousBest || seconds < *time.previousBest;
    time.saved = time.newBest && store.save(seconds);
    return time;
}

std::string winTimeText(const WinTime& time)
{
    const std::string played = "Time " + tenths(time.seconds) + "   ";
    return played + (time.newBest ? std::string("New best!") : "Best " + tenths(*time.previousBest));
}
