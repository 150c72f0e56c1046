/*
 * Checks the HUD's frame-rate string for a table of frame lengths, from ordinary rates to a zero
 * frame time.
 */
#include "hud/FrameRateText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct FrameRateCase {
    const char* label;
    float deltaTime;        // seconds
    const char* expected;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it shares
// the struct's namespace.
std::ostream& operator<<(std::ostream& out, const FrameRateCase& rate)
{
    return out << rate.label;
}

class FrameRateTextTest : public ::testing::TestWithParam<FrameRateCase> {};

// The decimal point counts as one of the four characters: 59.999996 becomes "59.9", 144 keeps a
// bare point as "144.", and 12345 loses its last digit. A frame of 0 seconds divides to infinity,
// printed as "inf".
TEST_P(FrameRateTextTest, KeepsTheFirstFourCharactersOfTheRate)
{
    EXPECT_EQ(frameRateText(GetParam().deltaTime), GetParam().expected);
}

// 1 / (1 / 60) is 59.999996 in floats; the text shows what the frame time gives, without rounding.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRateTextTest,
    ::testing::Values(FrameRateCase{"sixty", 1.0f / 60.0f, "Frame rate: 59.9fps"},
                      FrameRateCase{"justAboveSixty", 0.0166f, "Frame rate: 60.2fps"},
                      FrameRateCase{"hundredFortyFour", 1.0f / 144.0f, "Frame rate: 144.fps"},
                      FrameRateCase{"overAThousand", 1.0f / 1024.0f, "Frame rate: 1024fps"},
                      FrameRateCase{"fiveDigits", 1.0f / 12345.0f, "Frame rate: 1234fps"},
                      FrameRateCase{"belowTen", 1.0f / 9.87f, "Frame rate: 9.87fps"},
                      FrameRateCase{"two", 0.5f, "Frame rate: 2.00fps"},
                      FrameRateCase{"zeroFrameTime", 0.0f, "Frame rate: inffps"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
