#pragma once

#include <optional>
#include <string>
#include <string_view>

// A won game's seconds as the player's files write them: a decimal number to the millisecond, from
// 0.001 to 10,000,000 seconds (about 116 days; anything longer is not a game's time). Reading and
// writing go by the one rule, so that no save puts a time the game would turn away.
namespace secondsText {

// What a file can hold, in the player's words.
constexpr const char* range = "from 0.001 to 10000000 seconds";

// `text` as seconds: one decimal number, nothing around it, within the range; none otherwise.
std::optional<double> read(std::string_view text);
// `seconds` to the millisecond ("61.234"); none when that is not a time `read` takes back.
std::optional<std::string> written(double seconds);
// `value` in the fewest digits that read back as it, as %g would lay them out: "0.0004",
// "1.0000001e+07", "nan". For naming a time that cannot be written.
std::string shortest(double value);

} // namespace secondsText
