#include "app/Game.h"
#include "app/SceneLayout.h"
#include "hud/Hud.h"
#include "input/Input.h"
#include "save/BestRecord.h"
#include "save/BestRunStore.h"
#include "support/GameTestContext.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>

// A game paused on the way and then won keeps the time of play only: the best time, the kept run
// and the run's timeline leave the pause out, however the game was paused.

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int pausedFrames = 600;  // ten seconds of window time, far longer than the whole game's play
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

struct PauseCase {
    const char* name;
    std::function<void(GLFWwindow*)> pause;  // as the player does it; P resumes in every case
};

void PrintTo(const PauseCase& pause, std::ostream* out)
{
    *out << pause.name;
}

void tapP(GLFWwindow* window)
{
    onKey(window, GLFW_KEY_P, 0, GLFW_PRESS, 0);
    onKey(window, GLFW_KEY_P, 0, GLFW_RELEASE, 0);
}

// The hidden window never has the focus, so a focus event that says it went is one that stays gone.
void loseFocus(GLFWwindow* window)
{
    onFocus(window, GLFW_FALSE);
}

class RecordingPauseGLTest : public GameTestContext, public ::testing::WithParamInterface<PauseCase> {
protected:
    // One frame of play, counted.
    void play(const HeldKeys& keys = {.forward = true})
    {
        frame(frameTime, keys, false);
        ++framesPlayed;
    }

    double playedSeconds() const { return framesPlayed * static_cast<double>(frameTime); }

    int framesPlayed = 0;
};

TEST_P(RecordingPauseGLTest, AWinAfterALongPauseKeepsTheTimeOfPlayOnly)
{
    // Five starfish together ahead of the fish: swimming on into them wins.
    for (int i = 0; i < 5; ++i) {
        addStar(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -12.0f), 1.0f);
    }
    for (int i = 0; i < 15; ++i) {
        play();
    }
    const double pausedAt = playedSeconds();
    const glm::vec3 placeOfThePause = game.player->position();
    ASSERT_LT(placeOfThePause.z, fishStart.z - 3.0f) << "the fish swam before the pause";

    GetParam().pause(window());
    for (int i = 0; i < pausedFrames; ++i) {
        frame(frameTime, {.forward = true}, false);
    }
    ASSERT_EQ(game.player->position(), placeOfThePause) << "nothing moved while paused";
    tapP(window());

    // A quarter of a second after resuming, to tell the run's timeline from one that kept the pause.
    for (int i = 0; i < 15; ++i) {
        play();
    }
    const glm::vec3 placeAfterResuming = game.player->position();
    const double resumedFor = playedSeconds() - pausedAt;
    ASSERT_LT(placeAfterResuming.z, placeOfThePause.z - 3.0f) << "the fish swam on";
    for (int i = 0; i < 120 && !game.world->won; ++i) {
        play();
    }
    ASSERT_TRUE(game.world->won) << "the fish reached the starfish";

    const double played = playedSeconds();  // the frame that won included
    game.bestRecord->waitForSaves();
    std::ifstream bestTimeFile(userData.path() / "brine-dart" / "best-time");
    double bestTime = 0.0;
    ASSERT_TRUE(bestTimeFile >> bestTime) << "a first win is a new best";
    EXPECT_NEAR(bestTime, played, 0.001) << "seconds of play, the " << pausedFrames * frameTime << " s paused left out";
    char shown[64];
    std::snprintf(shown, sizeof shown, "Time %.1f s   New best!", played);
    EXPECT_EQ(game.hud->winTimeText, shown);

    const std::optional<RecordedRun> run =
        BestRunStore(userData.path() / "brine-dart" / "best-run", sceneLayoutFingerprint()).load();
    ASSERT_TRUE(run.has_value());
    EXPECT_NEAR(run->seconds, played, 1e-6);
    EXPECT_EQ(run->samples.size(), RecordedRun::sampleCountFor(played)) << "a pose each 1/30 s of play, none paused";
    ASSERT_EQ(run->pickups.size(), 5u);
    EXPECT_NEAR(run->pickups.back().time, played, 1e-6);
    // The run's fish swims on from the moment of the pause, as this game's fish did.
    EXPECT_LT(glm::distance(run->poseAt(pausedAt).position, placeOfThePause), 0.2f);
    EXPECT_LT(glm::distance(run->poseAt(pausedAt + resumedFor).position, placeAfterResuming), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Pauses, RecordingPauseGLTest,
                         ::testing::Values(PauseCase{"PauseKey", tapP}, PauseCase{"FocusLost", loseFocus}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

} // namespace
