#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers in the player's files, always in the C locale's form ("61.234", "0.35", "1e+05"). The
// desktop's C++ library converts them with <charconv>; the browser's has no floating-point
// <charconv>, and takes the `portable` forms, which give the same texts from the C library.
namespace numberText {

// `text` as a number: one decimal number, nothing around it ("inf" and "nan" included); none otherwise.
std::optional<double> read(std::string_view text);
// `value` with `decimals` digits after the point: "61.234".
std::string fixed(double value, int decimals);
// `value` in the fewest digits that read back as it, as %g lays them out: "0.0004", "1.0000001e+07".
std::string shortest(double value);
// `value` in the fewest digits that read back as it, plain or with an exponent, whichever is
// shorter: "0.35", "1e+05".
std::string shortest(float value);

namespace portable {
std::optional<double> read(std::string_view text);
std::string fixed(double value, int decimals);
std::string shortest(double value);
std::string shortest(float value);
} // namespace portable

} // namespace numberText
