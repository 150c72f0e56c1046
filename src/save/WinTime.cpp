#include "save/WinTime.h"

#include <cstdio>
#include <ctime>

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
    std::string text = "Time " + tenths(time.seconds);
    if (time.newBest) {
        text += "   New best!";
    } else if (time.previousBest) {
        text += "   Best " + tenths(*time.previousBest);
    }
    // The first place goes without saying: it is the best, or the best time's file could not say.
    if (time.place && *time.place > 1) {
        text += "   " + placeText(*time.place) + " best";
    }
    return text;
}

std::string placeText(int place)
{
    const int lastTwo = place % 100;
    const int last = place % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    }
    return std::to_string(place) + suffix;
}

std::string winMomentText(std::optional<std::int64_t> secondsSinceEpoch)
{
    if (!secondsSinceEpoch) {
        return "-";
    }
    const auto moment = static_cast<std::time_t>(*secondsSinceEpoch);
    std::tm local{};
    char text[64];
    if (localtime_r(&moment, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return "-";
    }
    return text;
}
