#include "game/RunRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The recording a ghost replays: fed frames of any length, it keeps the fish's pose at every 1/30 s
// of game time and once more at the win, and replays any moment in between.

namespace {

// A fish swimming along -z at 6 units a second and turning 90 degrees a second: at any time its
// pose is known exactly, so every sample and every replayed pose can be checked against it.
FishPose swimmer(double time)
{
    const auto t = static_cast<float>(time);
    return {{1.0f, -40.0f, 45.0f - 6.0f * t}, -90.0f + 90.0f * t, 10.0f * std::sin(t)};
}

void expectPose(const FishPose& pose, const FishPose& expected, float tolerance, const std::string& where)
{
    EXPECT_NEAR(pose.position.x, expected.position.x, tolerance) << where;
    EXPECT_NEAR(pose.position.y, expected.position.y, tolerance) << where;
    EXPECT_NEAR(pose.position.z, expected.position.z, tolerance) << where;
    EXPECT_NEAR(pose.yaw, expected.yaw, 15.0f * tolerance) << where;
}

// Frames of uneven lengths (a hitch of a quarter second among them), fed with the swimmer's poses.
RecordedRun recordSwimmer(double until, RunRecorder& recorder)
{
    const std::vector<double> lengths = {1.0 / 60, 1.0 / 144, 0.25, 1.0 / 30, 0.05, 1.0 / 60};
    recorder.begin(swimmer(0.0));
    double time = 0.0;
    for (size_t frame = 0; time < until; ++frame) {
        time = std::min(until, time + lengths[frame % lengths.size()]);
        recorder.record(time, swimmer(time), {});
    }
    return recorder.finish().value();
}

TEST(RunRecorderTest, KeepsAPoseEveryThirtiethOfASecondAndOneAtTheWin)
{
    RunRecorder recorder;
    const double won = 3.71;
    const RecordedRun run = recordSwimmer(won, recorder);
    EXPECT_DOUBLE_EQ(run.seconds, won);
    ASSERT_EQ(run.samples.size(), RecordedRun::sampleCountFor(won));
    ASSERT_EQ(run.samples.size(), 113u) << "111 whole thirtieths, time 0 and the win";
    // Position and yaw change at constant rates: a sample between two frames is exact.
    for (size_t k = 0; k + 1 < run.samples.size(); ++k) {
        const double time = static_cast<double>(k) / 30.0;
        expectPose(run.samples[k], swimmer(time), 1e-3f, "sample " + std::to_string(k));
    }
    expectPose(run.samples.back(), swimmer(won), 1e-5f, "the win");
}

TEST(RunRecorderTest, ReplaysAnyMomentAndStaysAtTheWinAfterIt)
{
    RunRecorder recorder;
    const RecordedRun run = recordSwimmer(2.0 + 1.0 / 90.0, recorder);
    for (const double time : {0.0, 0.01, 0.5, 1.234, 1.99, 2.0, 2.0 + 1.0 / 180.0}) {
        expectPose(run.poseAt(time), swimmer(time), 1e-3f, "at " + std::to_string(time));
    }
    for (const double after : {run.seconds, run.seconds + 0.001, 50.0, 1e12}) {
        expectPose(run.poseAt(after), swimmer(run.seconds), 1e-5f, "after the win, at " + std::to_string(after));
    }
    expectPose(run.poseAt(-1.0), swimmer(0.0), 1e-5f, "before the start");
}

TEST(RunRecorderTest, KeepsThePickupsWithTheirTimesAndStartsAfreshWithANewGame)
{
    RunRecorder recorder;
    recorder.begin(swimmer(0.0));
    const std::vector<glm::vec3> two = {{1, 2, 3}, {4, 5, 6}};
    const std::vector<glm::vec3> one = {{7, 8, 9}};
    recorder.record(0.5, swimmer(0.5), two);
    recorder.record(0.75, swimmer(0.75), one);
    RecordedRun run = recorder.finish().value();
    ASSERT_EQ(run.pickups.size(), 3u);
    EXPECT_DOUBLE_EQ(run.pickups[1].time, 0.5);
    EXPECT_EQ(run.pickups[1].place, glm::vec3(4, 5, 6));
    EXPECT_DOUBLE_EQ(run.pickups[2].time, 0.75);

    recorder.begin(swimmer(0.0));
    recorder.record(0.1, swimmer(0.1), {});
    run = recorder.finish().value();
    EXPECT_TRUE(run.pickups.empty());
    EXPECT_EQ(run.samples.size(), 5u);
    EXPECT_DOUBLE_EQ(run.seconds, 0.1);
}

TEST(RunRecorderTest, AGameLongerThanAnHourIsNotKept)
{
    RunRecorder recorder;
    recorder.begin(swimmer(0.0));
    recorder.record(RecordedRun::longestRun, swimmer(0.0), {});
    ASSERT_TRUE(recorder.finish().has_value()) << "an hour exactly is kept";
    EXPECT_EQ(recorder.finish()->samples.size(), 108002u);
    recorder.record(RecordedRun::longestRun + 0.02, swimmer(0.0), {});
    EXPECT_FALSE(recorder.finish().has_value());
    recorder.begin(swimmer(0.0));
    recorder.record(1.0, swimmer(1.0), {});
    EXPECT_TRUE(recorder.finish().has_value()) << "the next game is recorded again";
}

} // namespace
