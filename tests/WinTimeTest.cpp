#include "save/WinTime.h"

#include "save/BestRecord.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

// A won game's time against the best time kept before it and its place among the best times, as the
// player reads it under "YOU WON!"; the places and the moments of wins as the menu shows them.

namespace {

namespace fs = std::filesystem;

struct WinCase {
    std::string name;
    std::optional<std::string> bestBefore;  // the file's contents; none: no file
    double seconds;                         // of the won game
    std::string shown;                      // under "YOU WON!"
    std::string bestAfter;                  // the file's contents
    std::string output;                     // what the game prints from start-up on; FILE: the file's path
};

void PrintTo(const WinCase& win, std::ostream* out)
{
    *out << win.name;
}

class WinTimeTest : public ::testing::TestWithParam<WinCase> {
protected:
    ScratchDirectory scratch;
    // Built from the scratch directory, which therefore has to be declared first.
    const fs::path file = scratch.path() / "brine-dart" / "best-time";
};

TEST_P(WinTimeTest, FasterWinsReplaceTheBestSlowerOnesDoNot)
{
    const WinCase& win = GetParam();
    if (win.bestBefore) {
        scratch.write("brine-dart/best-time", *win.bestBefore);
    }
    StdoutCapture capture;
    BestRecord record(file, scratch.path() / "brine-dart" / "best-run", 42);
    const WinTime time = record.recordWin(win.seconds, nullptr);
    EXPECT_EQ(winTimeText(time), win.shown);
    record.waitForSaves();
    EXPECT_EQ(readFile(file), win.bestAfter);
    std::string output = win.output;
    for (size_t at = output.find("FILE"); at != std::string::npos; at = output.find("FILE")) {
        output.replace(at, 4, file.string());
    }
    EXPECT_EQ(capture.text(), output);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, WinTimeTest,
    ::testing::Values(WinCase{"FirstWin", std::nullopt, 73.42, "Time 73.4 s   New best!", "73.420\n", ""},
                      WinCase{"Faster", "61.2\n", 55.04, "Time 55.0 s   New best!", "55.040\n", ""},
                      WinCase{"Slower", "61.2\n", 73.42, "Time 73.4 s   Best 61.2 s   2nd best", "61.2\n", ""},
                      WinCase{"AsFast", "61.200\n", 61.2, "Time 61.2 s   Best 61.2 s   2nd best", "61.200\n", ""},
                      // Whatever the file held is not the game's to throw away: the player sees the
                      // time alone, no claim of a best either way.
                      WinCase{"OverAFileWithNoTime", "soon\n", 80.0, "Time 80.0 s", "soon\n",
                              "ERROR: 'FILE' holds no valid best time. Ignoring it.\n"
                              "ERROR: Not saving the best time to 'FILE': it holds no valid best time.\n"}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return info.param.name; });

struct TextCase {
    std::string name;
    WinTime time;
    std::string shown;
};

void PrintTo(const TextCase& text, std::ostream* out)
{
    *out << text.name;
}

class WinTimeTextTest : public ::testing::TestWithParam<TextCase> {};

// The first place goes unsaid: it is a new best, or the best time's file could not say.
TEST_P(WinTimeTextTest, NamesAPlaceFromTheSecondOn)
{
    EXPECT_EQ(winTimeText(GetParam().time), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WinTimeTextTest,
    ::testing::Values(TextCase{"NewBest", {61.2, 73.4, true, 1}, "Time 61.2 s   New best!"},
                      TextCase{"FirstWin", {61.2, std::nullopt, true, 1}, "Time 61.2 s   New best!"},
                      TextCase{"Second", {73.4, 61.2, false, 2}, "Time 73.4 s   Best 61.2 s   2nd best"},
                      TextCase{"Third", {73.4, 61.2, false, 3}, "Time 73.4 s   Best 61.2 s   3rd best"},
                      TextCase{"Tenth", {99.0, 61.2, false, 10}, "Time 99.0 s   Best 61.2 s   10th best"},
                      TextCase{"NotAmongTheTen", {99.0, 61.2, false, std::nullopt}, "Time 99.0 s   Best 61.2 s"},
                      TextCase{"TableNotKept", {61.0, 73.4, true, std::nullopt}, "Time 61.0 s   New best!"},
                      TextCase{"BestTimeNotJudged", {75.0, std::nullopt, false, 1}, "Time 75.0 s"},
                      TextCase{"BestTimeNotJudgedThird", {75.0, std::nullopt, false, 3}, "Time 75.0 s   3rd best"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(PlaceTextTest, CountsAsEnglishDoes)
{
    const std::vector<std::pair<int, std::string>> places{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {9, "9th"},     {10, "10th"},   {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},   {23, "23rd"},   {101, "101st"}, {111, "111th"},
        {112, "112th"}, {113, "113th"}};
    for (const auto& [place, text] : places) {
        EXPECT_EQ(placeText(place), text) << place;
    }
}

// Sets the time zone (a POSIX TZ rule, which needs no zone files) while it lives.
class TimeZone {
public:
    explicit TimeZone(const char* rule)
    {
        if (const char* before = std::getenv("TZ")) {
            previous = before;
        }
        setenv("TZ", rule, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

constexpr std::int64_t newYearsEve = 1798750361;  // 2026-12-31T20:52:41Z

TEST(WinMomentTextTest, IsTheLocalDateAndMinute)
{
    const std::vector<std::pair<const char*, std::string>> zones{{"UTC0", "2026-12-31 20:52"},
                                                                  {"CET-1", "2026-12-31 21:52"},
                                                                  {"EST5", "2026-12-31 15:52"},
                                                                  {"NST-3:30", "2027-01-01 00:22"}};
    for (const auto& [rule, text] : zones) {
        const TimeZone zone(rule);
        EXPECT_EQ(winMomentText(newYearsEve), text) << rule;
    }
}

TEST(WinMomentTextTest, UnknownMomentIsADash)
{
    EXPECT_EQ(winMomentText(std::nullopt), "-");
    EXPECT_EQ(winMomentText(std::numeric_limits<std::int64_t>::max()), "-") << "beyond any calendar";
}

} // namespace
