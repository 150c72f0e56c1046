/*
 * Pins down how best wins are ordered, dropped and stored, including the file's exact bytes and
 * the exact error lines. The first two suites work in memory: tableOf builds a table through
 * place, the call under test changes it, and secondsOf reduces the result to what the case lists.
 * The BestTimesStoreTest fixture then sets a store over a file in a scratch directory. Its tests
 * go through save, load and read, or write the file directly to choose what the reader meets.
 */
#include "save/BestTimesStore.h"

#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

// The ten best wins, fastest first, each with the moment it was won: where a win places, what the
// file holds, and what the game makes of a file it did not write.

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t newYearsEve = 1798750361;  // 2026-12-31T20:52:41Z
// One second more needs a five-digit year, so lastMoment + 1 serves below as the first moment past
// what the file can hold.
constexpr std::int64_t lastMoment = 253402300799;  // 9999-12-31T23:59:59Z

// Drops the dates so a case can list bare seconds. They are compared without tolerance, so the
// table must keep each time as given.
std::vector<double> secondsOf(const BestTimesTable& table)
{
    std::vector<double> seconds;
    for (const BestTimeEntry& win : table.entries()) {
        seconds.push_back(win.seconds);
    }
    return seconds;
}

// Wins in `seconds`, dated 1, 2, 3, ... in the order given.
BestTimesTable tableOf(const std::vector<double>& seconds)
{
    BestTimesTable table;
    std::int64_t moment = 0;
    for (const double win : seconds) {
        // Goes through place, so the order of `seconds` is the order of winning, which decides
        // ties. The moment is raised before use: ten wins are dated 1 to 10.
        table.place({win, ++moment});
    }
    return table;
}

const std::vector<double> tenWins{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

struct PlaceCase {
    std::string name;
    std::vector<double> before;  // seconds, in the order they were won
    double win;
    // Counted from 1; empty when the win does not make the table.
    std::optional<int> place;
    std::vector<double> after;
};

// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// object's raw bytes.
void PrintTo(const PlaceCase& place, std::ostream* out)
{
    *out << place.name;
}

class BestTimesPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BestTimesPlaceTest, PutsTheWinAfterEveryWinAsFastAndKeepsTen)
{
    const PlaceCase& c = GetParam();
    BestTimesTable table = tableOf(c.before);
    // The moment 99 marks the new win, as tableOf has dated the others 1 to 10 at most.
    EXPECT_EQ(table.place({c.win, 99}), c.place);
    EXPECT_EQ(secondsOf(table), c.after);
    if (c.place) {
        // Place 4 is index 3. Placing 60 into 50, 60, 60, 70 leaves three equal times, and only
        // the date shows that the new one is the last of them.
        EXPECT_EQ(table.entries()[static_cast<size_t>(*c.place - 1)].wonAt, 99) << "the new win is at its place";
    } else {
        // Whole entries are compared because the seconds alone would look right if a tie of 100
        // had replaced the tenth win; its date must still be 10.
        EXPECT_EQ(table.entries(), tableOf(c.before).entries()) << "nothing changed";
    }
}

// tenWins fills the table. 15 takes place 2 and pushes out 100; 99 takes place 10 from it; a
// second 100 would stand behind its equal, at place 11, and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Wins, BestTimesPlaceTest,
    ::testing::Values(PlaceCase{"FirstWin", {}, 61.2, 1, {61.2}},
                      PlaceCase{"NewBest", {50, 60}, 40, 1, {40, 50, 60}},
                      PlaceCase{"InTheMiddle", {50, 60, 70}, 65, 3, {50, 60, 65, 70}},
                      PlaceCase{"LastOfAFew", {50, 60}, 70, 3, {50, 60, 70}},
                      PlaceCase{"TieGoesAfterTheEarlierWins", {50, 60, 60, 70}, 60, 4, {50, 60, 60, 60, 70}},
                      PlaceCase{"TieWithTheBest", {50, 60}, 50, 2, {50, 50, 60}},
                      PlaceCase{"IntoAFullTablePushesOutTheTenth", tenWins, 15, 2,
                                {10, 15, 20, 30, 40, 50, 60, 70, 80, 90}},
                      PlaceCase{"FasterThanTheTenth", tenWins, 99, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 99}},
                      PlaceCase{"SlowerThanTheTenthIsDropped", tenWins, 110, std::nullopt, tenWins},
                      PlaceCase{"AsFastAsTheTenthIsDropped", tenWins, 100, std::nullopt, tenWins}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

struct IncludeBestCase {
    std::string name;
    std::vector<double> before;
    double best;
    std::vector<double> after;
    bool added;  // the best time leads the table now, without a date
};

void PrintTo(const IncludeBestCase& include, std::ostream* out)
{
    *out << include.name;
}

class BestTimesIncludeBestTest : public ::testing::TestWithParam<IncludeBestCase> {};

// The best time kept before there was a table, or one whose table's save failed, leads the table
// without a date; a table that has it, or something faster, stays as it is.
TEST_P(BestTimesIncludeBestTest, PutsABestTimeTheTableLacksFirstWithoutADate)
{
    const IncludeBestCase& c = GetParam();
    BestTimesTable table = tableOf(c.before);
    table.includeBest(c.best);
    EXPECT_EQ(secondsOf(table), c.after);
    // tableOf dates every win, so a first entry without a moment can only come from includeBest.
    EXPECT_EQ(table.entries().front().wonAt == std::nullopt, c.added);
}

// 62.0 / 60.0 is 1.0333..., so 1.033 is the smaller number and a plain comparison would add it as
// a second, faster win. The case requires the two to count as one time.
INSTANTIATE_TEST_SUITE_P(
    Tables, BestTimesIncludeBestTest,
    ::testing::Values(IncludeBestCase{"NoTableYet", {}, 61.2, {61.2}, true},
                      IncludeBestCase{"FasterThanTheTable", {50, 60}, 40, {40, 50, 60}, true},
                      IncludeBestCase{"AlreadyFirst", {50, 60}, 50, {50, 60}, false},
                      IncludeBestCase{"SlowerThanTheTablesFirst", {50, 60}, 55, {50, 60}, false},
                      // A win of 62 physics steps, and its time as the best time's file keeps it.
                      IncludeBestCase{"TheFirstToTheMillisecond", {62.0 / 60.0}, 1.033, {62.0 / 60.0}, false},
                      IncludeBestCase{"IntoAFullTable", tenWins, 5, {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}, true}),
    [](const ::testing::TestParamInfo<IncludeBestCase>& info) { return info.param.name; });

class BestTimesStoreTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the path needs the scratch directory and
    // the store needs the path.
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "brine-dart" / "best-times";
    const BestTimesStore store{file};

    void write(const std::string& bytes) const { scratch.write("brine-dart/best-times", bytes); }
};

TEST_F(BestTimesStoreTest, LivesBesideTheBestTime)
{
    EXPECT_EQ(BestTimesStore::besideBestTime("/home/ann/.local/share/brine-dart/best-time"),
              fs::path("/home/ann/.local/share/brine-dart/best-times"));
    // An empty path must stay empty, since a bare file name would be relative to whatever
    // directory the game was started from.
    EXPECT_EQ(BestTimesStore::besideBestTime(fs::path()), fs::path()) << "no home, no place for either";
}

TEST_F(BestTimesStoreTest, MissingFileIsNoTableYetAndSilent)
{
    StdoutCapture capture;
    const Kept<BestTimesTable> kept = store.load();
    EXPECT_EQ(kept.state, Kept<BestTimesTable>::State::Nothing);
    // Nothing and Invalid both come without a usable table, but this one may be replaced, so a
    // later save can create the file.
    EXPECT_TRUE(kept.mayBeReplaced());
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimesStoreTest, SavedTableIsPlainTextAndReadsBackTheSame)
{
    BestTimesTable table;
    // One digit more than the file keeps: 61.2345 is written as 61.234, so the entry expected
    // after loading differs from this one.
    table.place({61.2345, newYearsEve});
    table.place({73.4, std::nullopt});
    // Moment 0 is a real date, the start of 1970, and must not be taken for an unknown one, which
    // is written as a dash.
    table.place({75.0, 0});
    table.place({80.0, lastMoment});
    StdoutCapture capture;
    ASSERT_TRUE(store.save(table));
    EXPECT_EQ(readFile(file), "brine-dart best-times 1\n"
                              "61.234 2026-12-31T20:52:41Z\n"
                              "73.400 -\n"
                              "75.000 1970-01-01T00:00:00Z\n"
                              "80.000 9999-12-31T23:59:59Z\n");
    const Kept<BestTimesTable> kept = store.load();
    ASSERT_EQ(kept.state, Kept<BestTimesTable>::State::Held);
    ASSERT_TRUE(kept.contents.has_value());
    EXPECT_EQ(kept.contents->entries(), (std::vector<BestTimeEntry>{{61.234, newYearsEve},
                                                                    {73.4, std::nullopt},
                                                                    {75.0, 0},
                                                                    {80.0, lastMoment}}));
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimesStoreTest, MomentsTheFileCannotHoldAreSavedAsUnknown)
{
    BestTimesTable table;
    // One second before 1970, and below it one second past the year 9999. Only the dates are given
    // up; both wins keep their times.
    table.place({61.2, -1});
    table.place({70.0, lastMoment + 1});
    ASSERT_TRUE(store.save(table));
    EXPECT_EQ(readFile(file), "brine-dart best-times 1\n61.200 -\n70.000 -\n");
}

TEST_F(BestTimesStoreTest, TableWithATimeTheFileCannotHoldIsNotSaved)
{
    // A good file comes first, so the refused save has something it must leave as it was.
    ASSERT_TRUE(store.save(tableOf({50})));
    const std::string before = readFile(file);
    StdoutCapture capture;
    // With three decimals 0.0004 would become 0.000, below the range the reader accepts. One such
    // entry refuses the whole table, the 50 included.
    EXPECT_FALSE(store.save(tableOf({0.0004, 50})));
    EXPECT_EQ(capture.text(), "ERROR: Failed to save the best times to '" + file.string()
                                  + "': 0.0004 is not a time from 0.001 to 10000000 seconds\n");
    EXPECT_EQ(readFile(file), before);
}

TEST(BestTimesStoreNowhereTest, WithoutAnAbsoluteHomeNothingIsReadAndSavingSaysWhy)
{
    const BestTimesStore store{fs::path()};
    StdoutCapture capture;
    EXPECT_EQ(store.load().state, Kept<BestTimesTable>::State::Nothing);
    EXPECT_FALSE(store.save(tableOf({50})));
    // The capture spans both calls and holds only the line from save, so load was silent.
    EXPECT_EQ(capture.text(),
              "ERROR: Failed to save the best times: neither XDG_DATA_HOME nor HOME is an absolute path\n");
}

TEST_F(BestTimesStoreTest, EmptyTableIsATable)
{
    write("brine-dart best-times 1\n");
    const Kept<BestTimesTable> kept = store.read();
    // A header alone is a complete file: Held without entries, not Nothing.
    ASSERT_EQ(kept.state, Kept<BestTimesTable>::State::Held);
    EXPECT_TRUE(kept.contents->entries().empty());
}

struct BrokenCase {
    std::string name;
    std::string contents;
    std::string reason;
};

void PrintTo(const BrokenCase& broken, std::ostream* out)
{
    *out << broken.name;
}

// The file fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenBestTimesTest : public BestTimesStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

// Each may hold wins the player would miss, of another version of the game or damaged by hand: it
// is judged Invalid, which no save replaces.
TEST_P(BrokenBestTimesTest, IsInvalidAndReportedInOneLine)
{
    write(GetParam().contents);
    StdoutCapture capture;
    const Kept<BestTimesTable> kept = store.load();
    EXPECT_EQ(kept.state, Kept<BestTimesTable>::State::Invalid);
    EXPECT_FALSE(kept.mayBeReplaced());
    EXPECT_EQ(kept.reason, GetParam().reason);
    EXPECT_EQ(capture.text(),
              "ERROR: Ignoring the best times in '" + file.string() + "': " + GetParam().reason + ".\n");
}

const std::string header = "brine-dart best-times 1\n";
const std::string aWin = "61.200 2026-12-31T20:52:41Z\n";

std::string elevenWins()
{
    std::string text = header;
    // 10 to 20 inclusive makes eleven lines, well formed and in rising order, so the count alone
    // spoils the file.
    for (int i = 10; i <= 20; ++i) {
        text += std::to_string(i) + ".000 -\n";
    }
    return text;
}

// Some cases show which check wins. The format 2 file has a field format 1 does not know, yet
// counts as newer and not as damaged, so the header is judged before the lines. TooLarge adds
// 1,048,576 digits without a line end, but its size is the reason given. LocalMoment is the same
// instant as in aWin, refused because it is not written in the Z form.
INSTANTIATE_TEST_SUITE_P(
    Contents, BrokenBestTimesTest,
    ::testing::Values(
        BrokenCase{"Empty", "", "not a best-times file"},
        BrokenCase{"ABestTimeFile", "61.200\n", "not a best-times file"},
        BrokenCase{"HeaderWithoutItsLineEnd", "brine-dart best-times 1", "not a best-times file"},
        BrokenCase{"FormatZero", "brine-dart best-times 0\n", "not a best-times file"},
        BrokenCase{"FormatNotANumber", "brine-dart best-times one\n", "not a best-times file"},
        BrokenCase{"NewerFormat", "brine-dart best-times 2\n61.200 2026-12-31T20:52:41Z ghost\n",
                   "written by a newer version of the game (format 2)"},
        BrokenCase{"LastLineCutShort", header + aWin + "70.000 2026-12-31T2", "damaged"},
        BrokenCase{"NotATime", header + "fast 2026-12-31T20:52:41Z\n", "damaged"},
        BrokenCase{"TimeOutOfRange", header + "0 2026-12-31T20:52:41Z\n", "damaged"},
        BrokenCase{"NoMoment", header + "61.200\n", "damaged"},
        BrokenCase{"LocalMoment", header + "61.200 2026-12-31T21:52:41+01:00\n", "damaged"},
        BrokenCase{"NoSuchDay", header + "61.200 2026-02-30T20:52:41Z\n", "damaged"},
        BrokenCase{"NoSuchHour", header + "61.200 2026-12-31T24:52:41Z\n", "damaged"},
        BrokenCase{"TwoSpaces", header + "61.200  2026-12-31T20:52:41Z\n", "damaged"},
        BrokenCase{"WindowsLineEnd", header + "61.200 2026-12-31T20:52:41Z\r\n", "damaged"},
        BrokenCase{"BlankLine", header + aWin + "\n", "damaged"},
        BrokenCase{"OutOfOrder", header + "70.000 -\n" + aWin, "damaged"},
        BrokenCase{"ElevenWins", elevenWins(), "damaged"},
        BrokenCase{"TooLarge", header + std::string(1 << 20, '7'), "too large"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
