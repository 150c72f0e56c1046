#include "app/SceneLayout.h"
#include "save/RunFile.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

// The ghost of the best run on the real binary: a run file in the player's data directory shows a
// pale fish where the run's fish was; G hides and shows it; a broken file costs one line and the
// game plays without a ghost.

namespace {

using namespace std::chrono_literals;

const glm::vec3 bestRunPlace(3.0f, -40.0f, 35.0f);  // 10 units ahead of the fish's start, 3 to the right

// A run whose fish waited a minute at bestRunPlace, facing the way the player's fish starts; the best
// time beside it is its time.
std::string waitingRun()
{
    RecordedRun run;
    run.seconds = 60.0;
    run.samples.assign(RecordedRun::sampleCountFor(run.seconds), FishPose{bestRunPlace, -90.0f, 0.0f});
    return runFile::encode(run, sceneLayoutFingerprint());
}

// Pale pixels where the ghost waits, right of the middle in the dark water above the sand, in
// which nothing else is that light.
size_t bestRunPixels(const Screenshot& shot)
{
    return shot.count(460, 360, 540, 440, [](glm::u8vec3 p) { return p.r > 110 && p.g > 130 && p.b > 150; });
}

class BestRunFishE2ETest : public ::testing::Test {
protected:
    void startWith(const std::string& settings, const std::string& runFileBytes)
    {
        game = std::make_unique<GameRun>(settings, XServer::Private);
        std::filesystem::create_directories(game->workDir() / "data" / "brine-dart");
        std::ofstream(game->workDir() / "data" / "brine-dart" / "best-run", std::ios::binary) << runFileBytes;
        std::ofstream(game->workDir() / "data" / "brine-dart" / "best-time") << "60.000\n";
        game->start();
        ASSERT_TRUE(game->waitForWindow()) << game->output();
        ASSERT_TRUE(game->waitForFrames(3, 180s)) << game->output();
        game->tapKey("F6");  // without the glow the software renderer draws twice as many frames
    }

    // A shot of a frame drawn after everything sent so far has been handled.
    Screenshot shot(const std::string& savePath = {})
    {
        EXPECT_TRUE(game->waitForFrames(game->framesShown() + 3, 120s)) << "the game stopped drawing";
        return game->screenshot(savePath);
    }

    // Escape ends the game with 0 after it printed `output`.
    void quitPrinting(const std::string& output)
    {
        game->tapKey("Escape");
        EXPECT_EQ(game->waitForExit(60s), 0);
        EXPECT_EQ(game->output(), output);
    }

    std::unique_ptr<GameRun> game;
};

const std::string settings = "[window]\nwidth=800\nheight=800\n";

TEST_F(BestRunFishE2ETest, ShowsThePaleFishOfTheBestRunAndGHidesAndShowsIt)
{
    startWith(settings, waitingRun());
    EXPECT_GT(bestRunPixels(shot()), 100u);
    game->tapKey("g");
    EXPECT_EQ(bestRunPixels(shot()), 0u);
    game->tapKey("g");
    EXPECT_GT(bestRunPixels(shot()), 100u);
    quitPrinting("");
}

TEST_F(BestRunFishE2ETest, WithTheSettingOffItStartsHiddenUntilG)
{
    startWith(settings + "[game]\nghost = false\n", waitingRun());
    EXPECT_EQ(bestRunPixels(shot()), 0u);
    game->tapKey("g");
    EXPECT_GT(bestRunPixels(shot()), 100u);
    quitPrinting("");
}

TEST_F(BestRunFishE2ETest, ACutShortRunFileGivesOneLineAndNoGhost)
{
    const std::string bytes = waitingRun();
    startWith(settings, bytes.substr(0, bytes.size() - 100));
    EXPECT_EQ(bestRunPixels(shot()), 0u);
    game->tapKey("g");
    EXPECT_EQ(bestRunPixels(shot()), 0u);
    quitPrinting("ERROR: Ignoring the best run in '" + (game->workDir() / "data/brine-dart/best-run").string()
                 + "': truncated. No ghost this time.\n");
}

} // namespace
