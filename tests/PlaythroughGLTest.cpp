#include "Autopilot.h"
#include "app/Game.h"
#include "app/SceneLayout.h"
#include "effects/Particle.h"
#include "save/BestRecord.h"
#include "save/BestRunStore.h"
#include "hud/Hud.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr float arrivalRadius = 0.4f;       // world units
constexpr int patienceFrames = 240;          // frames without getting closer before the run counts as stuck
constexpr int drawEvery = 30;                // drawing is slow on a software renderer; one frame in this many

// Plays the real game start to finish: turns the fish with mouse offsets towards each waypoint and
// holds W, one fixed frame time after another, as a player would.
class PlaythroughGLTest : public GameTestContext {
protected:
    // Swims to `target`; false if the fish stopped getting closer (blocked) or the game was decided
    // first (the fish is frozen then).
    bool swimTo(const glm::vec3& target)
    {
        float closest = glm::distance(game.player->position(), target);
        int sinceCloser = 0;
        while (!game.world->won && !game.world->lost) {
            const glm::vec3 toTarget = target - game.player->position();
            const float distance = glm::length(toTarget);
            if (distance < arrivalRadius) {
                return true;
            }
            if (distance < closest - 0.01f) {
                closest = distance;
                sinceCloser = 0;
            } else if (++sinceCloser > patienceFrames) {
                return false;
            }
            aimAt(*game.player, toTarget);
            ++frames;
            frame(frameTime, {.forward = true}, frames % drawEvery == 0);
        }
        return false;
    }

    // Lets the countdown run out with the fish frozen.
    void waitForTheEnd()
    {
        for (int second = 0; second < 10 && !game.world->finished; ++second) {
            frame(1.0f, {.forward = true}, second == 0);
        }
    }

    std::string where() const
    {
        std::ostringstream text;
        const glm::vec3 p = game.player->position();
        text << "fish at (" << p.x << ", " << p.y << ", " << p.z << ") after " << frames << " frames, health "
             << game.player->health << ", starfish " << game.player->starfishCount;
        return text.str();
    }

    int frames = 0;
};

// Above the furniture, then straight down onto each starfish: high water is free of obstacles.
const float cruiseHeight = -18.0f;

TEST_F(PlaythroughGLTest, CollectsAllFiveStarfishPastTheMinesAndWins)
{
    // Where the fish goes down to touch each starfish: onto it in open water, else as close as
    // the furniture lets it.
    const std::vector<glm::vec3> approaches = {
        {43.0f, -29.0f, 43.0f},
        {36.0f, -38.0f, -41.5f},
        {-5.76f, -35.1f, -29.24f},  // the roof of the castle's front-left tower, inside its merlons
        {-30.0f, -45.2f, -25.0f},   // on top of the spider coral's collider
        {-4.0f, -1.0f, 0.0f},
    };
    ASSERT_TRUE(swimTo({0.0f, cruiseHeight, 45.0f})) << where();
    for (const glm::vec3& approach : approaches) {
        const int before = game.player->starfishCount;
        const glm::vec3 above(approach.x, std::max(cruiseHeight, approach.y), approach.z);
        // The last starfish floats in open water: it is touched, and the game won, on the way above it.
        ASSERT_TRUE(swimTo(above) || game.world->won) << where();
        // Touching counts on box overlap, usually before the fish reaches the point.
        swimTo(approach);
        ASSERT_EQ(game.player->starfishCount, before + 1) << where();
        if (!game.world->won) {
            ASSERT_TRUE(swimTo(above)) << where();
        }
    }
    EXPECT_EQ(game.player->health, 3) << "no mine on the way";
    EXPECT_TRUE(game.world->won);
    // The first win is the best so far: every frame of it, the one that won included.
    game.bestRecord->waitForSaves();
    std::ifstream bestTime(userData.path() / "brine-dart" / "best-time");
    double kept = 0.0;
    EXPECT_TRUE(bestTime >> kept);
    EXPECT_NEAR(kept, frames * static_cast<double>(frameTime), 0.001);
    EXPECT_EQ(game.hud->winTimeText.rfind("Time ", 0), 0u) << game.hud->winTimeText;
    EXPECT_NE(game.hud->winTimeText.find("New best!"), std::string::npos) << game.hud->winTimeText;
    // Its run is kept for the ghost: the whole way, with the five starfish where they were.
    const std::optional<RecordedRun> run =
        BestRunStore(userData.path() / "brine-dart" / "best-run", sceneLayoutFingerprint()).load();
    ASSERT_TRUE(run.has_value());
    EXPECT_NEAR(run->seconds, frames * static_cast<double>(frameTime), 0.001);
    EXPECT_NEAR(glm::distance(run->samples.back().position, game.player->position()), 0.0f, 1e-4f);
    ASSERT_EQ(run->pickups.size(), 5u);
    for (size_t i = 0; i < approaches.size(); ++i) {
        EXPECT_LT(glm::distance(run->pickups[i].place, approaches[i]), 3.0f) << "starfish " << i;
        EXPECT_LT(glm::distance(run->poseAt(run->pickups[i].time).position, run->pickups[i].place), 3.0f)
            << "the fish was at starfish " << i << " when it took it";
    }
    EXPECT_FALSE(game.world->lost);
    expectEndText("YOU WON!", "You Lost...");
    waitForTheEnd();
    EXPECT_TRUE(game.world->finished);
}

TEST_F(PlaythroughGLTest, SwimsIntoThreeMinesAndLoses)
{
    const std::vector<glm::vec3> mines = {{20.0f, -32.0f, 47.0f}, {10.0f, -25.0f, 10.0f}, {24.0f, -8.0f, -5.0f}};
    for (const glm::vec3& mine : mines) {
        const int before = game.player->health;
        swimTo(mine);
        ASSERT_EQ(game.player->health, before - 1) << where();
    }
    EXPECT_TRUE(game.world->lost);
    EXPECT_FALSE(game.world->won);
    EXPECT_TRUE(game.player->frozen);
    ASSERT_FALSE(liveParticles.empty()) << "the last mine's fire is still burning";

    // The same frame drawn with and without the burst: the fire adds light. Without it, the end
    // text is checked on a clear background.
    const std::vector<glm::u8vec4> withFire = redraw();
    ParticleList burning;
    burning.swap(liveParticles);
    expectEndText("You Lost...", "YOU WON!");
    const std::vector<glm::u8vec4> withoutFire = lastImage;
    burning.swap(liveParticles);
    size_t brighter = 0;
    for (size_t i = 0; i < withFire.size(); ++i) {
        const int gain = (withFire[i].r + withFire[i].g) - (withoutFire[i].r + withoutFire[i].g);
        brighter += gain > 30 ? 1 : 0;
    }
    EXPECT_GT(brighter, 2000u) << "pixels lit by the fire burst";
    waitForTheEnd();
    EXPECT_TRUE(game.world->finished);
}

} // namespace
