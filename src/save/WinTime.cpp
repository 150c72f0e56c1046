#include "save/WinTime.h"

#include "language/Translation.h"

#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

// Tenths of a second, as the player reads them in the language in use: "61.2 s", "61,2 s".
std::string tenths(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return localNumber(text) + " s";
}

// The places of the best times' table, which holds ten.
// TRANSLATORS: places among the ten best times, in the table and in "3rd best".
constexpr const char* places[] = {N_("1st"), N_("2nd"), N_("3rd"), N_("4th"), N_("5th"),
                                  N_("6th"), N_("7th"), N_("8th"), N_("9th"), N_("10th")};

} // namespace

std::string winTimeText(const WinTime& time)
{
    // TRANSLATORS: the won game's time, "Time 73.4 s"; then "Best 61.2 s" (the best time before
    // it) or "New best!", then its place among the ten best, "3rd best".
    std::string text = printed(tr("Time %s"), tenths(time.seconds).c_str());
    if (time.newBest) {
        text.append("   ").append(tr("New best!"));
    } else if (time.previousBest) {
        text.append("   ").append(printed(tr("Best %s"), tenths(*time.previousBest).c_str()));
    }
    // The first place goes without saying: it is the best, or the best time's file could not say.
    if (time.place && *time.place > 1) {
        text.append("   ").append(printed(tr("%s best"), placeText(*time.place).c_str()));
    }
    return text;
}

std::string placeText(int place)
{
    if (place >= 1 && place <= static_cast<int>(std::size(places))) {
        return tr(places[place - 1]);
    }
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
