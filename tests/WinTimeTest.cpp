#include "save/WinTime.h"

#include "save/BestTimeStore.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

struct WinCase {
    std::string name;
    std::optional<std::string> bestBefore;  // the file's contents; none: no file
    double seconds;                         // of the won game
    std::string shown;                      // under "YOU WON!"
    std::string bestAfter;                  // the file's contents
    std::string output;                     // what the game prints
};

void PrintTo(const WinCase& win, std::ostream* out)
{
    *out << win.name;
}

class WinTimeTest : public ::testing::TestWithParam<WinCase> {
protected:
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "brine-dart" / "best-time";
};

TEST_P(WinTimeTest, FasterWinsReplaceTheBestSlowerOnesDoNot)
{
    const WinCase& win = GetParam();
    if (win.bestBefore) {
        scratch.write("brine-dart/best-time", *win.bestBefore);
    }
    StdoutCapture capture;
    const WinTime time = recordWinTime(BestTimeStore(file), win.seconds);
    EXPECT_EQ(winTimeText(time), win.shown);
    EXPECT_EQ(readFile(file), win.bestAfter);
    EXPECT_EQ(time.saved, time.newBest) << "every new best here is saved";
    const std::string expectedOutput = win.output.empty() ? "" : "ERROR: '" + file.string() + "' " + win.output + "\n";
    EXPECT_EQ(capture.text(), expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, WinTimeTest,
    ::testing::Values(WinCase{"FirstWin", std::nullopt, 73.42, "Time 73.4 s   New best!", "73.420\n", ""},
                      WinCase{"Faster", "61.2\n", 55.04, "Time 55.0 s   New best!", "55.040\n", ""},
                      WinCase{"Slower", "61.2\n", 73.42, "Time 73.4 s   Best 61.2 s", "61.2\n", ""},
                      WinCase{"AsFast", "61.200\n", 61.2, "Time 61.2 s   Best 61.2 s", "61.200\n", ""},
                      WinCase{"OverABrokenFile", "soon\n", 80.0, "Time 80.0 s   New best!", "80.000\n",
                              "holds no valid best time. Ignoring it."}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return info.param.name; });

// The best's directory cannot be made: a new best all the same, but not saved (its run is not kept).
TEST(WinTimeNotSavedTest, IsANewBestThatIsNotSaved)
{
    ScratchDirectory scratch;
    scratch.write("brine-dart", "a file where the directory should be");
    StdoutCapture capture;
    const WinTime time = recordWinTime(BestTimeStore(scratch.path() / "brine-dart" / "best-time"), 61.2);
    EXPECT_TRUE(time.newBest);
    EXPECT_FALSE(time.saved);
    EXPECT_NE(capture.text().find("Not a directory"), std::string::npos) << capture.text();
}

} // namespace
