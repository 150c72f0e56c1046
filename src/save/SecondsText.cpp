#include "save/SecondsText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr double longestTime = 1e7;  // seconds

} // namespace

namespace secondsText {

std::optional<double> read(std::string_view text)
{
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0
        || seconds > longestTime) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<std::string> written(double seconds)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        return std::nullopt;
    }
    std::string result(text, end);
    return read(result) ? std::optional(std::move(result)) : std::nullopt;
}

std::string shortest(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
}

} // namespace secondsText
