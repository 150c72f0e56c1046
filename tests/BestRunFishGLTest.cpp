#include "app/Camera.h"
#include "app/Game.h"
#include "game/GameRound.h"
#include "app/GameClock.h"
#include "input/Input.h"
#include "app/SceneLayout.h"
#include "effects/Particle.h"
#include "save/BestRecord.h"
#include "save/BestRunStore.h"
#include "save/RunFile.h"
#include "physics/PhysicsHandler.h"
#include "support/GameTestContext.h"
#include "support/ReadFile.h"
#include "world/BestRunFish.h"
#include "world/WorldHandler.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>

// A won game that sets a new best is kept beside the best time, and the next game shows its ghost:
// the fish's own model, pale and see-through, where the best run's fish was at the same game time.

namespace {

namespace fs = std::filesystem;

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);
const glm::vec3 starfish(43.0f, -29.0f, 43.0f);  // the first of the level

// Where the pixels of a drawn image differ from another's, and how.
struct Difference {
    size_t pixels = 0;            // that differ by more than a rounding step
    glm::vec2 centre{0.0f};       // their mean place, pixels from the bottom left
    float brightening = 0.0f;     // mean gain of r + g + b over them
};

Difference differenceBetween(const std::vector<glm::u8vec4>& image, const std::vector<glm::u8vec4>& reference)
{
    Difference difference;
    const int width = game.frameSize.x;
    for (size_t i = 0; i < image.size(); ++i) {
        const glm::ivec3 gain = glm::ivec3(image[i]) - glm::ivec3(reference[i]);
        if (std::abs(gain.r) + std::abs(gain.g) + std::abs(gain.b) <= 6) {
            continue;
        }
        ++difference.pixels;
        difference.centre += glm::vec2(static_cast<float>(i % width), static_cast<float>(i / width));
        difference.brightening += static_cast<float>(gain.r + gain.g + gain.b);
    }
    if (difference.pixels > 0) {
        difference.centre /= static_cast<float>(difference.pixels);
        difference.brightening /= static_cast<float>(difference.pixels);
    }
    return difference;
}

// Where `place` shows in the window, pixels from the bottom left.
glm::vec2 onScreen(const glm::vec3& place)
{
    Camera& camera = *game.camera;
    const glm::vec4 clip = camera.projectionMatrix * camera.getViewMatrix() * glm::vec4(place, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * glm::vec2(game.frameSize);
}

class BestRunFishGLTest : public GameTestContext {
protected:
    fs::path bestRunFile() const { return userData.path() / "brine-dart" / "best-run"; }

    void release(int key) { onKey(window(), key, 0, GLFW_RELEASE, 0); }

    // `seconds` of play with `keys` held, undrawn.
    void play(float seconds, const HeldKeys& keys = {})
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            frame(frameTime, keys, false);
        }
    }

    // The fifth starfish in this frame; its saves done (they run off the frame).
    void win()
    {
        game.player->starfishCount = 5;
        frame(frameTime, {}, false);
        ASSERT_TRUE(game.world->won);
        game.bestRecord->waitForSaves();
    }

    // The image as drawn now, with the ghost and without it (G, and G again).
    Difference bestRunFishInTheImage()
    {
        const std::vector<glm::u8vec4> shown = redraw();
        release(GLFW_KEY_G);
        const std::vector<glm::u8vec4> hidden = redraw();
        release(GLFW_KEY_G);
        return differenceBetween(shown, hidden);
    }

    // Swims right for a quarter of a second, then forward for three quarters, and wins: a run whose
    // fish is soon well off the line the camera looks along from the start.
    void winAfterSwimmingRightAndOn()
    {
        play(0.25f, {.right = true});
        play(0.75f, {.forward = true});
        win();
    }
};

TEST_F(BestRunFishGLTest, AWonGameIsKeptAndTheNextGameShowsItsGhostWhereTheRunWas)
{
    EXPECT_FALSE(game.bestRunFish->hasRun()) << "no run kept before the first win";
    winAfterSwimmingRightAndOn();
    const double won = game.round->simulatedTime();
    const std::optional<RecordedRun> kept = BestRunStore(bestRunFile(), sceneLayoutFingerprint()).load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_DOUBLE_EQ(kept->seconds, won);
    EXPECT_EQ(kept->samples.size(), RecordedRun::sampleCountFor(won));
    EXPECT_NEAR(glm::distance(kept->samples.back().position, game.player->position()), 0.0f, 1e-4f);
    EXPECT_FALSE(game.bestRunFish->hasRun()) << "this game ends without a ghost";

    release(GLFW_KEY_ENTER);
    ASSERT_TRUE(game.bestRunFish->hasRun());
    play(0.75f);
    // The recorded fish swam 5 units to the right and 10 ahead; this one has stayed at the start.
    const glm::vec3 bestRunPlace = kept->poseAt(game.round->simulatedTime()).position;
    EXPECT_GT(bestRunPlace.x - fishStart.x, 4.0f);
    EXPECT_LT(bestRunPlace.z - fishStart.z, -8.0f);
    EXPECT_NEAR(glm::distance(game.bestRunFish->pose().position, bestRunPlace), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(game.player->position(), fishStart), 0.0f, 0.1f);
    const Difference ghost = bestRunFishInTheImage();
    EXPECT_GT(ghost.pixels, 300u) << "a fish's worth of pixels";
    EXPECT_LT(glm::distance(ghost.centre, onScreen(bestRunPlace)), 25.0f)
        << "the ghost is drawn at the recorded place, " << onScreen(bestRunPlace).x << "," << onScreen(bestRunPlace).y
        << ", not at " << ghost.centre.x << "," << ghost.centre.y;
    EXPECT_GT(glm::distance(ghost.centre, onScreen(game.player->position())), 100.0f);
    EXPECT_GT(ghost.brightening, 60.0f) << "pale over the dark water";

    // Paused, the ghost stands still with the game; resumed, it goes on from there.
    release(GLFW_KEY_P);
    const FishPose before = game.bestRunFish->pose();
    const std::vector<glm::u8vec4> pausedImage = redraw();
    play(1.0f, {.forward = true});
    EXPECT_EQ(game.bestRunFish->pose().position, before.position);
    EXPECT_EQ(redraw(), pausedImage) << "not a pixel moved while paused";
    release(GLFW_KEY_P);
    play(0.2f);
    EXPECT_GT(game.bestRunFish->pose().position.z, before.position.z - 5.0f);
    EXPECT_LT(game.bestRunFish->pose().position.z, before.position.z - 3.0f) << "swimming forward again";

    // G hides it: nothing of it is left in the image.
    release(GLFW_KEY_G);
    const std::vector<glm::u8vec4> hidden = redraw();
    game.bestRunFish->visible = true;
    EXPECT_GT(differenceBetween(redraw(), hidden).pixels, 300u);
    game.bestRunFish->visible = false;
    EXPECT_EQ(differenceBetween(redraw(), hidden).pixels, 0u);
}

TEST_F(BestRunFishGLTest, ASlowerWinKeepsTheOldRunAndAFasterOneReplacesIt)
{
    winAfterSwimmingRightAndOn();
    const std::string first = readFile(bestRunFile());
    release(GLFW_KEY_ENTER);
    play(2.0f);
    win();
    EXPECT_EQ(readFile(bestRunFile()), first) << "the slower run is not kept";
    release(GLFW_KEY_ENTER);
    play(0.5f);
    EXPECT_GT(game.bestRunFish->pose().position.x - fishStart.x, 4.0f) << "the ghost still races the first run";

    win();
    const std::optional<RecordedRun> kept = BestRunStore(bestRunFile(), sceneLayoutFingerprint()).load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(kept->seconds, 0.5 + frameTime, 1e-3);
    EXPECT_LT(kept->samples.back().position.x - fishStart.x, 0.1f) << "the new best: a fish that never moved";
}

// A best run from the fish's start ahead, back through the first mine and on to the first starfish,
// a second for each leg.
class BestRunThroughTheMinesGLTest : public BestRunFishGLTest {
protected:
    BestRunThroughTheMinesGLTest()
    {
        RecordedRun run;
        run.seconds = 3.0;
        const std::vector<glm::vec3> corners = {fishStart, {5.0f, -38.0f, 30.0f}, {20.0f, -32.0f, 47.0f}, starfish};
        for (size_t k = 0; k < RecordedRun::sampleCountFor(run.seconds); ++k) {
            const float t = std::min(static_cast<float>(k) / 30.0f, 3.0f);
            const auto leg = std::min(static_cast<size_t>(t), size_t{2});
            run.samples.push_back({glm::mix(corners[leg], corners[leg + 1], t - static_cast<float>(leg)), 0.0f, 0.0f});
        }
        run.pickups.push_back({3.0, starfish});
        std::ofstream(userData.write("brine-dart/best-run", ""), std::ios::binary)
            << runFile::encode(run, sceneLayoutFingerprint());
        userData.write("brine-dart/best-time", "3.000\n");
    }
};

TEST_F(BestRunThroughTheMinesGLTest, TouchesNothingAndBurstsFaintlyWhereItsRunCollectedAStarfish)
{
    ASSERT_TRUE(game.bestRunFish->hasRun());
    const int objects = physics().dynamicsWorld->getNumCollisionObjects();
    play(2.95f);
    EXPECT_TRUE(liveParticles.empty()) << "no burst before the ghost gets to the starfish";
    play(0.1f);
    EXPECT_EQ(liveParticles.size(), 12u) << "a burst at the starfish, fainter than the player's fifty";
    for (const auto& particle : liveParticles) {
        EXPECT_LT(glm::distance(particle->position, starfish), 3.0f);
    }
    play(1.0f);
    EXPECT_EQ(game.player->health, 3) << "the ghost went through a mine";
    EXPECT_EQ(game.player->starfishCount, 0);
    EXPECT_EQ(physics().dynamicsWorld->getNumCollisionObjects(), objects) << "the mine and the starfish are still there";
    EXPECT_EQ(game.bestRunFish->pose().position, starfish) << "it stays where the run was won";

    // Hidden, it bursts no more.
    liveParticles.clear();
    release(GLFW_KEY_G);
    game.world->lost = true;
    frame(frameTime, {}, false);
    release(GLFW_KEY_ENTER);
    play(3.1f);
    EXPECT_TRUE(liveParticles.empty());
}

class BestRunSettingOffGLTest : public BestRunThroughTheMinesGLTest {
protected:
    BestRunSettingOffGLTest() { startSettings.showBestRun = false; }
};

TEST_F(BestRunSettingOffGLTest, StartsHiddenAndGShowsIt)
{
    play(0.5f);
    const std::vector<glm::u8vec4> atStart = redraw();
    release(GLFW_KEY_G);
    const Difference shown = differenceBetween(redraw(), atStart);
    EXPECT_GT(shown.pixels, 300u) << "G shows what was hidden";
    EXPECT_LT(glm::distance(shown.centre, onScreen(game.bestRunFish->pose().position)), 25.0f);
}

struct BrokenRunCase {
    const char* name;
    std::string bytes;
    std::string reason;
};

class BrokenRunFileGLTest : public GameTestContext, public ::testing::WithParamInterface<BrokenRunCase> {
protected:
    BrokenRunFileGLTest() { file = userData.write("brine-dart/best-run", GetParam().bytes); }
    std::string file;
};

TEST_P(BrokenRunFileGLTest, GivesOneLineAndNoGhostAndTheGamePlays)
{
    EXPECT_NE(startupOutput.find("ERROR: Ignoring the best run in '" + file + "': " + GetParam().reason
                                 + ". No ghost this time.\n"),
              std::string::npos)
        << startupOutput;
    EXPECT_FALSE(game.bestRunFish->hasRun());
    for (int i = 0; i < 30; ++i) {
        frame(frameTime, {.forward = true}, i % 10 == 0);
    }
    EXPECT_LT(game.player->position().z, fishStart.z - 5.0f);
}

std::string damagedRun()
{
    RecordedRun run;
    run.seconds = 1.0;
    run.samples.assign(RecordedRun::sampleCountFor(1.0), {fishStart, -90.0f, 0.0f});
    std::string bytes = runFile::encode(run, sceneLayoutFingerprint());
    bytes[60] = static_cast<char>(bytes[60] ^ 1);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenRunFileGLTest,
                         ::testing::Values(BrokenRunCase{"Damaged", damagedRun(), "damaged"},
                                           BrokenRunCase{"Foreign", "P6\n4 4\n255\n", "not a run file"}),
                         [](const ::testing::TestParamInfo<BrokenRunCase>& info) { return info.param.name; });

} // namespace
