#include "save/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace numberText {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::optional<double> read(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string fixed(double value, int decimals)
{
    char text[400];  // DBL_MAX has 309 digits before the point
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

std::string shortest(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
}

std::string shortest(float value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

#else

std::optional<double> read(std::string_view text) { return portable::read(text); }
std::string fixed(double value, int decimals) { return portable::fixed(value, decimals); }
std::string shortest(double value) { return portable::shortest(value); }
std::string shortest(float value) { return portable::shortest(value); }

#endif

namespace portable {

namespace {

std::string printed(const char* format, int precision, double value)
{
    char text[400];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

// What from_chars takes and strtod takes too; strtod also takes leading blanks, a plus sign and
// hexadecimal, which from_chars turns away.
bool looksDecimal(std::string_view text)
{
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    return !(digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

// The fewest significant digits, from 1 to 17, that read back as `value` at its own precision.
template <typename Number>
int fewestDigits(Number value)
{
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = printed("%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<Number>(std::strtod(text.c_str(), nullptr)) == value) {
            return digits;
        }
    }
    return 17;
}

int exponentOf(const std::string& scientific)
{
    return std::atoi(scientific.c_str() + scientific.find('e') + 1);
}

} // namespace

std::optional<double> read(std::string_view text)
{
    if (!looksDecimal(text)) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod wants the end of the text marked
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Out of range: too large for a double, or too small even for a subnormal one.
    const bool outOfRange = errno == ERANGE && (std::isinf(value) || value == 0.0);
    if (end != copy.c_str() + copy.size() || outOfRange) {
        return std::nullopt;
    }
    return value;
}

std::string fixed(double value, int decimals)
{
    return printed("%.*f", decimals, value);
}

std::string shortest(double value)
{
    if (!std::isfinite(value) || value == 0.0) {
        return printed("%.*g", 1, value);
    }
    // Plain from a ten-thousandth up to a million, as %g at its default precision lays numbers out.
    const int digits = fewestDigits(value);
    const int exponent = exponentOf(printed("%.*e", digits - 1, value));
    if (exponent < -4 || exponent >= 6) {
        return printed("%.*e", digits - 1, value);
    }
    return printed("%.*f", std::max(digits - 1 - exponent, 0), value);
}

std::string shortest(float value)
{
    if (!std::isfinite(value) || value == 0.0f) {
        return printed("%.*g", 1, static_cast<double>(value));
    }
    const int digits = fewestDigits(value);
    const std::string scientific = printed("%.*e", digits - 1, static_cast<double>(value));
    const int exponent = exponentOf(scientific);
    const std::string plain = printed("%.*f", std::max(digits - 1 - exponent, 0), static_cast<double>(value));
    return plain.size() <= scientific.size() ? plain : scientific;
}

} // namespace portable

} // namespace numberText
