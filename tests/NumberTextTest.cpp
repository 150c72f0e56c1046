/*
 * Compares two implementations of reading and writing numbers, on chosen edge cases and on 2000
 * generated values. The expected result is whatever the platform's own form gives, so most cases
 * carry no literal answer. The last test does pin a few texts, because agreement alone would not
 * show both forms changing together.
 */
#include "save/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser's C++ library has no floating-point <charconv>: there the portable forms write and
// read the player's files, and must give every text the desktop gives.

namespace {

TEST(NumberTextTest, PortableReadTakesWhatCharconvTakes)
{
    const std::vector<std::string> texts = {
        "61.234", "0.001", "1e7", "1E+07", "-2.5", ".5", "5.", "inf", "nan", "-0", "",  " 1", "1 ",
        "+1",     "0x10",  "1e",  "--1",   "1.2.3", "abc", "1,5", "0X1p3", "\t2", "1e400", "1e-400", "4e-320", "0.000"};
    for (const std::string& text : texts) {
        const std::optional<double> desktop = numberText::read(text);
        const std::optional<double> portable = numberText::portable::read(text);
        // Both must agree on refusing a text as well; stopping here also keeps the comparison
        // below from reading an empty optional.
        ASSERT_EQ(desktop.has_value(), portable.has_value()) << '"' << text << '"';
        // NaN is unequal even to itself, so for it the agreement above has to do.
        if (desktop && !std::isnan(*desktop)) {
            EXPECT_EQ(*desktop, *portable) << '"' << text << '"';
        }
    }
}

TEST(NumberTextTest, PortableWritesWhatCharconvWrites)
{
    std::vector<double> values = {0.001, 61.234, 1e7, 1.0000001e7, 0.0004, 123456.789, 0.1, 1.0 / 3.0, 0.0, -2.5,
                                  1e-300, 1e300, std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()};
    // A fixed seed repeats the same values on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    for (int i = 0; i < 2000; ++i) {
        // Drawing the exponent spreads the values evenly over magnitudes from 1e-12 to 1e12.
        values.push_back(std::pow(10.0, exponent(random)));
    }
    for (const double value : values) {
        EXPECT_EQ(numberText::shortest(value), numberText::portable::shortest(value)) << value;
        EXPECT_EQ(numberText::fixed(value, 3), numberText::portable::fixed(value, 3)) << value;
        const auto single = static_cast<float>(value);
        EXPECT_EQ(numberText::shortest(single), numberText::portable::shortest(single)) << single;
    }
}

TEST(NumberTextTest, SettingsNumbersAreShortAndPlain)
{
    EXPECT_EQ(numberText::portable::shortest(0.35f), "0.35");
    EXPECT_EQ(numberText::portable::shortest(60.0f), "60");
    // Five characters against the six of 100000, so the shorter form wins.
    EXPECT_EQ(numberText::portable::shortest(100000.0f), "1e+05");
    EXPECT_EQ(numberText::portable::fixed(61.2344, 3), "61.234");
}

} // namespace
