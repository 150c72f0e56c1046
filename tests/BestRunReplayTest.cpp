#include "game/BestRunReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// What the ghost of the best run replays, without a window: the pose of the run's fish at the game
// time it has come to, each starfish the run collected once, at the update that passes its time,
// and a newer best raced only from the next game on.

namespace {

// A run of `seconds` whose fish swims along x at one unit a second from x = `start`, collecting a
// starfish at each of `pickupTimes`, placed where its fish then is.
std::shared_ptr<const RecordedRun> swimAlongX(double seconds, float start, const std::vector<double>& pickupTimes = {})
{
    RecordedRun run;
    run.seconds = seconds;
    for (size_t k = 0; k < RecordedRun::sampleCountFor(seconds); ++k) {
        const double time = std::min(static_cast<double>(k) / RecordedRun::samplesPerSecond, seconds);
        run.samples.push_back({{start + static_cast<float>(time), 0.0f, 0.0f}, 0.0f, 0.0f});
    }
    for (const double time : pickupTimes) {
        run.pickups.push_back({time, {start + static_cast<float>(time), 0.0f, 0.0f}});
    }
    return std::make_shared<const RecordedRun>(std::move(run));
}

std::vector<double> timesOf(std::span<const RunPickup> pickups)
{
    std::vector<double> times;
    for (const RunPickup& pickup : pickups) {
        times.push_back(pickup.time);
    }
    return times;
}

TEST(BestRunReplayTest, WithoutARunStaysAtTheStartAndReachesNothing)
{
    BestRunReplay replay(nullptr);
    EXPECT_FALSE(replay.hasRun());
    EXPECT_TRUE(replay.update(2.0).empty());
    EXPECT_EQ(replay.pose().position, glm::vec3(0.0f));
    replay.restart();
    EXPECT_FALSE(replay.hasRun()) << "no newer run was given";
}

TEST(BestRunReplayTest, ThePoseIsTheRunsAtTheGameTimeAndStaysAtTheWin)
{
    BestRunReplay replay(swimAlongX(2.0, 10.0f));
    ASSERT_TRUE(replay.hasRun());
    EXPECT_EQ(replay.pose().position.x, 10.0f) << "at the start before the first update";
    replay.update(0.5);
    EXPECT_NEAR(replay.pose().position.x, 10.5f, 1e-5f);
    replay.update(1.25);
    EXPECT_NEAR(replay.pose().position.x, 11.25f, 1e-5f);
    replay.update(9.0);
    EXPECT_NEAR(replay.pose().position.x, 12.0f, 1e-5f) << "where the run was won";
}

// Updates at the times of a game's frames: each pickup is reached once, by the first update whose
// time has come to it, however many an update passes.
struct PickupCase {
    const char* name;
    std::vector<double> pickupTimes;         // of the run
    std::vector<double> updates;             // game times of the updates, in order
    std::vector<std::vector<double>> reached;  // the pickups each update reaches, by their times
};

void PrintTo(const PickupCase& pickups, std::ostream* stream)
{
    *stream << pickups.name;
}

class BestRunReplayPickupTest : public ::testing::TestWithParam<PickupCase> {};

TEST_P(BestRunReplayPickupTest, ReachesEachPickupOnceAtTheUpdateThatGetsToIt)
{
    const PickupCase& pickups = GetParam();
    BestRunReplay replay(swimAlongX(3.0, 0.0f, pickups.pickupTimes));
    ASSERT_EQ(pickups.updates.size(), pickups.reached.size());
    for (size_t i = 0; i < pickups.updates.size(); ++i) {
        EXPECT_EQ(timesOf(replay.update(pickups.updates[i])), pickups.reached[i])
            << "update " << i << " at " << pickups.updates[i] << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BestRunReplayPickupTest,
    ::testing::Values(
        PickupCase{"OneByOne", {0.5, 1.5}, {0.25, 0.75, 1.0, 2.0}, {{}, {0.5}, {}, {1.5}}},
        PickupCase{"ExactlyAtItsTime", {0.5}, {0.4, 0.5, 0.6}, {{}, {0.5}, {}}},
        PickupCase{"SeveralInOneLongFrame", {0.5, 0.75, 1.0, 2.5}, {0.2, 1.2, 3.0}, {{}, {0.5, 0.75, 1.0}, {2.5}}},
        PickupCase{"TheLastAtTheWinAndNothingAfter", {3.0}, {2.9, 3.0, 4.0, 5.0}, {{}, {3.0}, {}, {}}},
        PickupCase{"TwoAtOneMoment", {1.0, 1.0}, {0.9, 1.1}, {{}, {1.0, 1.0}}},
        PickupCase{"NoPickups", {}, {1.0, 3.0}, {{}, {}}}),
    [](const ::testing::TestParamInfo<PickupCase>& info) { return std::string(info.param.name); });

TEST(BestRunReplayTest, RestartReplaysThePickupsFromTheStart)
{
    BestRunReplay replay(swimAlongX(2.0, 0.0f, {0.5, 1.5}));
    EXPECT_EQ(timesOf(replay.update(2.0)), (std::vector<double>{0.5, 1.5}));
    replay.restart();
    EXPECT_EQ(replay.pose().position.x, 0.0f) << "back at the start";
    EXPECT_EQ(timesOf(replay.update(1.0)), std::vector<double>{0.5});
}

// A new best is won in the game that races the old one: that game goes on racing the old run, and
// the next ones race the newest given.
TEST(BestRunReplayTest, ANewerRunIsRacedFromTheNextGameOn)
{
    BestRunReplay replay(swimAlongX(4.0, 0.0f, {2.0}));
    replay.update(1.0);
    replay.raceNextGame(swimAlongX(2.0, 50.0f));
    replay.raceNextGame(swimAlongX(1.0, 100.0f, {0.5}));
    EXPECT_NEAR(replay.pose().position.x, 1.0f, 1e-5f) << "this game keeps its run";
    EXPECT_EQ(timesOf(replay.update(3.0)), std::vector<double>{2.0});

    replay.restart();
    EXPECT_EQ(replay.pose().position.x, 100.0f) << "the newest run, from its start";
    EXPECT_EQ(timesOf(replay.update(0.75)), std::vector<double>{0.5});
    replay.restart();
    EXPECT_EQ(replay.pose().position.x, 100.0f) << "kept for every game after";
}

TEST(BestRunReplayTest, TheFirstBestIsRacedFromTheNextGame)
{
    BestRunReplay replay(nullptr);
    replay.update(1.0);
    replay.raceNextGame(swimAlongX(2.0, 7.0f));
    EXPECT_FALSE(replay.hasRun()) << "the game it was won in has no ghost";
    replay.restart();
    ASSERT_TRUE(replay.hasRun());
    EXPECT_EQ(replay.pose().position.x, 7.0f);
}

} // namespace
