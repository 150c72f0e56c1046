#include "app/Game.h"
#include "app/GameClock.h"
#include "input/Input.h"
#include "hud/Hud.h"
#include "save/BestRecord.h"
#include "support/GameTestContext.h"
#include "support/ReadFile.h"
#include "support/StdoutCapture.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

// A won game in this process keeps its time, pauses left out, as the best time and shows it under
// "YOU WON!", also when the game ends right after the win; a best-time file that cannot be read or
// holds no time is kept, a place that cannot be written costs a line for each file kept there, and
// the game ends as always.

namespace {

namespace fs = std::filesystem;

constexpr float frameTime = 1.0f / 60.0f;

// White pixels between 35 and 65 pixels below the middle row, where the time stands under the end text.
size_t whiteUnderTheEndText(const std::vector<glm::u8vec4>& image)
{
    const int size = game.frameSize.x;
    size_t white = 0;
    for (int y = size / 2 - 65; y < size / 2 - 35; ++y) {
        for (int x = size / 2 - 250; x < size / 2 + 250; ++x) {
            const glm::u8vec4 p = image[static_cast<size_t>(y) * size + x];
            white += p.r >= 250 && p.g >= 250 && p.b >= 250 ? 1 : 0;
        }
    }
    return white;
}

class BestTimeGLTest : public GameTestContext {
protected:
    fs::path bestTime() const { return userData.path() / "brine-dart" / "best-time"; }

    void pressP()
    {
        onKey(window(), GLFW_KEY_P, 0, GLFW_RELEASE, 0);
    }

    // A second of play with half a minute paused in the middle; the fifth starfish in the last frame.
    void winAfterASecondOfPlay()
    {
        for (int i = 0; i < 30; ++i) {
            frame(frameTime, {}, false);
        }
        pressP();
        for (int i = 0; i < 3; ++i) {
            frame(10.0f, {}, false);
        }
        pressP();
        for (int i = 0; i < 29; ++i) {
            frame(frameTime, {}, false);
        }
        game.player->starfishCount = 5;
        frame(frameTime);
        ASSERT_TRUE(game.world->won);
    }

    // The win's saves are done: they run off the frame.
    void savesDone() { game.bestRecord->waitForSaves(); }

    // Lets the end countdown run out.
    void playToTheEnd()
    {
        for (int i = 0; i < 6 && !game.world->finished; ++i) {
            frame(1.0f, {}, false);
        }
        EXPECT_TRUE(game.world->finished) << "the game ends as always";
    }
};

TEST_F(BestTimeGLTest, WinKeepsItsTimeWithoutThePauseAndShowsItUnderTheEndText)
{
    StdoutCapture capture;
    winAfterASecondOfPlay();
    EXPECT_EQ(game.hud->winTimeText, "Time 1.0 s   New best!");
    savesDone();
    EXPECT_EQ(readFile(bestTime()), "1.000\n");
    EXPECT_GT(whiteUnderTheEndText(lastImage), 300u);
    playToTheEnd();
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimeGLTest, SlowerWinLeavesTheBestAndShowsIt)
{
    fs::create_directories(bestTime().parent_path());
    std::ofstream(bestTime()) << "0.5\n";
    winAfterASecondOfPlay();
    savesDone();
    EXPECT_EQ(readFile(bestTime()), "0.5\n");
    EXPECT_EQ(game.hud->winTimeText, "Time 1.0 s   Best 0.5 s   2nd best");
}

TEST_F(BestTimeGLTest, WinRightBeforeTheGameEndsIsKeptWithItsRun)
{
    winAfterASecondOfPlay();
    close();
    EXPECT_EQ(readFile(bestTime()), "1.000\n");
    EXPECT_TRUE(fs::is_regular_file(bestTime().parent_path() / "best-run"));
}

TEST_F(BestTimeGLTest, LostGameKeepsNoTime)
{
    game.player->health = 0;
    frame(frameTime);
    ASSERT_TRUE(game.world->lost);
    playToTheEnd();
    EXPECT_FALSE(fs::exists(userData.path() / "brine-dart"));
}

struct TroubleCase {
    std::string name;
    std::function<void(const fs::path& dataHome)> arrange;  // before start-up
    std::string shown;      // under "YOU WON!"
    std::string lines;      // each with its line end; "FILE" stands for the best time's path, "TABLE"
                            // for the best times' path
    std::string bestAfter;  // what can be read of the best-time file
};

void PrintTo(const TroubleCase& trouble, std::ostream* out)
{
    *out << trouble.name;
}

class BestTimeTroubleGLTest : public BestTimeGLTest, public ::testing::WithParamInterface<TroubleCase> {
protected:
    BestTimeTroubleGLTest() { GetParam().arrange(userData.path()); }
};

TEST_P(BestTimeTroubleGLTest, CostsALineForEachFileAndTheGameGoesOn)
{
    const TroubleCase& trouble = GetParam();
    const fs::path file = bestTime();
    StdoutCapture capture;
    winAfterASecondOfPlay();
    EXPECT_EQ(game.hud->winTimeText, trouble.shown);
    playToTheEnd();
    savesDone();
    std::string lines = trouble.lines;
    for (const auto& [name, path] : {std::pair{"TABLE", file.parent_path() / "best-times"}, std::pair{"FILE", file}}) {
        for (size_t at = lines.find(name); at != std::string::npos; at = lines.find(name)) {
            lines.replace(at, std::string_view(name).size(), path.string());
        }
    }
    EXPECT_EQ(capture.text(), lines);
    EXPECT_EQ(readFile(file), trouble.bestAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, BestTimeTroubleGLTest,
    ::testing::Values(
        TroubleCase{"GarbageFile",
                    [](const fs::path& home) {
                        fs::create_directories(home / "brine-dart");
                        std::ofstream(home / "brine-dart" / "best-time") << "a minute or so";
                    },
                    "Time 1.0 s", "ERROR: Not saving the best time to 'FILE': it holds no valid best time.\n",
                    "a minute or so"},
        TroubleCase{"FileThatCannotBeRead",
                    [](const fs::path& home) {
                        fs::create_directories(home / "brine-dart");
                        fs::create_symlink("/proc/self/mem", home / "brine-dart" / "best-time");
                    },
                    "Time 1.0 s",
                    "ERROR: Not saving the best time to 'FILE': it could not be read (Input/output error).\n", ""},
        TroubleCase{"DirectoryThatCannotBeMade",
                    [](const fs::path& home) { std::ofstream(home / "brine-dart") << "a file, not a directory"; },
                    "Time 1.0 s   New best!",
                    "ERROR: Failed to save the best time to 'FILE': Not a directory\n"
                    "ERROR: Failed to save the best times to 'TABLE': Not a directory\n",
                    ""}),
    [](const ::testing::TestParamInfo<TroubleCase>& info) { return info.param.name; });

} // namespace
