/*
 * Runs decodeUtf8 over a table of byte strings, good and malformed, and compares the code points
 * it returns with the expected ones. Both sides are spelled out as text first, so a mismatch reads
 * as code points. The table's label names each case in the test's name and in failure messages.
 */
#include "hud/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Utf8Case {
    const char* label;
    std::string text;         // bytes
    std::u32string expected;  // code points
};

// GoogleTest prints a parameter through this operator; without it a failure would dump the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Utf8Case& utf8)
{
    return out << utf8.label;
}

// "U+0041 U+FFFD": a failure shows which code points came out.
std::string spelled(const std::u32string& codes)
{
    std::string spelling;
    for (const char32_t code : codes) {
        char name[16];
        // Even a full 32-bit value fits: space, "U+", eight digits and the NUL take 12 of the 16
        // bytes.
        std::snprintf(name, sizeof name, "%sU+%04X", spelling.empty() ? "" : " ", static_cast<unsigned>(code));
        spelling += name;
    }
    return spelling;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesWellFormedSequencesAndEachBadByteToOneReplacement)
{
    EXPECT_EQ(spelled(decodeUtf8(GetParam().text)), spelled(GetParam().expected));
}

// A string rather than a character, so that + can chain it with itself and with literals.
const std::u32string bad = {replacementCharacter};

// A bad sequence costs one replacement per byte: the surrogate ED A0 80 gives three. Literals are
// split before "A" and "B" because a hex escape would take those letters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(
        Utf8Case{"empty", "", U""},
        Utf8Case{"ascii", "Hi, 7!\n\x7f", U"Hi, 7!\n\x7f"},
        Utf8Case{"twoBytes", "\xc3\xa9\xc5\x81\xc2\x80\xdf\xbf", U"\u00e9\u0141\u0080\u07ff"},
        Utf8Case{"threeBytes", "\xe2\x82\xac\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
                 U"\u20ac\u0800\ud7ff\ue000\uffff"},
        Utf8Case{"fourBytes", "\xf0\x90\x80\x80\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf", U"\U00010000\U0001f600\U0010ffff"},
        Utf8Case{"polishBetweenAscii", "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87!", U"Za\u017c\u00f3\u0142\u0107!"},
        Utf8Case{"overlongTwoBytes", "\xc0\xaf" "A", bad + bad + U"A"},
        Utf8Case{"overlongThreeBytes", "\xe0\x9f\xbf", bad + bad + bad},
        Utf8Case{"overlongFourBytes", "\xf0\x8f\xbf\xbf" "A", bad + bad + bad + bad + U"A"},
        Utf8Case{"surrogate", "\xed\xa0\x80" "A", bad + bad + bad + U"A"},
        Utf8Case{"beyondTheLastCode", "\xf4\x90\x80\x80", bad + bad + bad + bad},
        Utf8Case{"byteNoSequenceBeginsWith", "\xff" "A\xf8\x88", bad + U"A" + bad + bad},
        Utf8Case{"truncatedAtTheEnd", "A\xe2\x82", U"A" + bad + bad},
        Utf8Case{"truncatedBeforeGoodText", "\xf0\x9f\x98" "A\xc3\xa9", bad + bad + bad + U"A\u00e9"},
        Utf8Case{"leadByteBeforeALeadByte", "\xc3\xc3\xa9", bad + U"\u00e9"},
        Utf8Case{"loneContinuationByte", "A\x80" "B\xbf", U"A" + bad + U"B" + bad}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
