/*
 * Keeps the range check in one place: written passes its own text back through read.
 */
#include "save/SecondsText.h"

#include "save/NumberText.h"

#include <cmath>

namespace {

constexpr double longestTime = 1e7;  // seconds

} // namespace

namespace secondsText {

std::optional<double> read(std::string_view text)
{
    const std::optional<double> seconds = numberText::read(text);
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > longestTime) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<std::string> written(double seconds)
{
    std::string result = numberText::fixed(seconds, 3);
    // Checked after rounding: 0.0004 becomes "0.000" and gives none, while 0.0006 becomes "0.001"
    // and passes.
    return read(result) ? std::optional(std::move(result)) : std::nullopt;
}

std::string shortest(double value)
{
    return numberText::shortest(value);
}

} // namespace secondsText
