#include "app/FrameLimiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = FrameLimiter::Clock;
using Milliseconds = std::chrono::milliseconds;

// A clock that moves only when a frame works or the limiter sleeps, and the sleeps it was asked for.
class FakeTime {
public:
    FrameLimiter limiter(int maxFps)
    {
        return FrameLimiter(
            maxFps,
            [this] {
                ++readings;
                return now;
            },
            [this](Clock::time_point until) {
                EXPECT_GT(until, now) << "a sleep into the past";
                wakeUps.push_back(sinceStart(until));
                now = until;
            });
    }

    // A frame that works for `work`, then waits at its end; when the limiter woke it, if it slept.
    std::optional<Milliseconds> frame(FrameLimiter& limiter, Milliseconds work)
    {
        const std::size_t before = wakeUps.size();
        now += work;
        limiter.waitForFrameEnd();
        return wakeUps.size() > before ? std::optional<Milliseconds>(wakeUps.back()) : std::nullopt;
    }

    Milliseconds sinceStart(Clock::time_point time) const
    {
        return std::chrono::duration_cast<Milliseconds>(time - start);
    }

    const Clock::time_point start = Clock::time_point(1000h);
    Clock::time_point now = start;
    std::vector<Milliseconds> wakeUps;  // since the start
    int readings = 0;                   // of the clock
};

struct FrameRun {
    std::string name;
    int maxFps;
    std::vector<Milliseconds> work;                  // each frame's own time
    std::vector<std::optional<Milliseconds>> wokenAt;  // since the start, per frame; none: no sleep
};

void PrintTo(const FrameRun& run, std::ostream* out)
{
    *out << run.name;
}

class FrameLimiterTest : public ::testing::TestWithParam<FrameRun> {};

TEST_P(FrameLimiterTest, SleepsUntilEachFramesDeadline)
{
    const FrameRun& run = GetParam();
    ASSERT_EQ(run.work.size(), run.wokenAt.size());
    FakeTime time;
    FrameLimiter limiter = time.limiter(run.maxFps);
    for (std::size_t i = 0; i < run.work.size(); ++i) {
        EXPECT_EQ(time.frame(limiter, run.work[i]), run.wokenAt[i]) << "frame " << i;
    }
}

const std::optional<Milliseconds> noSleep;

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameLimiterTest,
    ::testing::Values(
        // 50 a second: 20 ms apart. The first frame's end starts the deadlines; quick frames then wait
        // for theirs, every one 20 ms after the one before.
        FrameRun{"QuickFramesWakeOneFrameTimeApart", 50, {5ms, 5ms, 5ms, 12ms}, {noSleep, 25ms, 45ms, 65ms}},
        // A frame past its deadline by less than a frame does not sleep; the next one is still woken on
        // the old beat, the lost time made up.
        FrameRun{"ASlightlyLateFrameIsMadeUpByTheNext", 50, {5ms, 5ms, 30ms, 5ms, 5ms}, {noSleep, 25ms, noSleep, 65ms, 85ms}},
        // Late by more than a frame: the beat starts afresh from that frame's end, one frame time on.
        FrameRun{"AFrameLateByMoreThanAFrameStartsAfresh", 50, {5ms, 5ms, 50ms, 5ms, 5ms}, {noSleep, 25ms, noSleep, 95ms, 115ms}},
        FrameRun{"NoCapNeverSleeps", 0, {1ms, 1ms, 30ms, 1ms}, {noSleep, noSleep, noSleep, noSleep}}),
    [](const ::testing::TestParamInfo<FrameRun>& info) { return info.param.name; });

TEST(FrameLimiterCapTest, WithoutACapTheClockIsNotEvenRead)
{
    FakeTime time;
    FrameLimiter limiter = time.limiter(0);
    for (int i = 0; i < 5; ++i) {
        time.frame(limiter, 1ms);
    }
    EXPECT_EQ(time.readings, 0);
    EXPECT_TRUE(time.wakeUps.empty());
}

TEST(FrameLimiterCapTest, ANewCapTakesOverFromTheNextFrameAndZeroEndsTheSleeping)
{
    FakeTime time;
    FrameLimiter limiter = time.limiter(50);
    time.frame(limiter, 5ms);
    ASSERT_EQ(time.frame(limiter, 5ms), 25ms);

    limiter.setMaxFps(100);
    EXPECT_EQ(limiter.maxFps(), 100);
    // Its first frame starts the new beat at its end (30 ms), 10 ms apart from there.
    EXPECT_EQ(time.frame(limiter, 5ms), noSleep);
    EXPECT_EQ(time.frame(limiter, 2ms), 40ms);
    EXPECT_EQ(time.frame(limiter, 2ms), 50ms);

    limiter.setMaxFps(0);
    EXPECT_EQ(limiter.maxFps(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(time.frame(limiter, 1ms), noSleep);
    }

    limiter.setMaxFps(50);
    EXPECT_EQ(time.frame(limiter, 1ms), noSleep);
    EXPECT_EQ(time.frame(limiter, 1ms), 74ms);
}

} // namespace
