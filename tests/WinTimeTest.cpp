#include "save/WinTime.h"

#include "save/BestRecord.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <optional>

// A won game's time against the best time kept before it, as the player reads it under "YOU WON!".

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
                      WinCase{"Slower", "61.2\n", 73.42, "Time 73.4 s   Best 61.2 s", "61.2\n", ""},
                      WinCase{"AsFast", "61.200\n", 61.2, "Time 61.2 s   Best 61.2 s", "61.200\n", ""},
                      // Whatever the file held is not the game's to throw away: the player sees the
                      // time alone, no claim of a best either way.
                      WinCase{"OverAFileWithNoTime", "soon\n", 80.0, "Time 80.0 s", "soon\n",
                              "ERROR: 'FILE' holds no valid best time. Ignoring it.\n"
                              "ERROR: Not saving the best time to 'FILE': it holds no valid best time.\n"}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return info.param.name; });

} // namespace
