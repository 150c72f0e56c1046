#include "app/SlowFrameWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames of one length for a stretch of play.
struct Stretch {
    float frameTime;  // seconds
    float seconds;    // of play
};

struct WatchCase {
    std::string name;
    std::vector<Stretch> play;
    int toldAfterFrame;  // the frame, counted from 1, on which the watch tells; 0: never
};

void PrintTo(const WatchCase& watchCase, std::ostream* out)
{
    *out << watchCase.name;
}

class SlowFrameWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(SlowFrameWatchTest, TellsOnceAfterTenSlowSecondsInARow)
{
    SlowFrameWatch watch;
    int frame = 0;
    int toldOn = 0;
    int toldCount = 0;
    for (const Stretch& stretch : GetParam().play) {
        const int frames = static_cast<int>(stretch.seconds / stretch.frameTime + 0.5f);
        for (int i = 0; i < frames; ++i) {
            ++frame;
            if (watch.notice(stretch.frameTime)) {
                toldOn = toldOn == 0 ? frame : toldOn;
                ++toldCount;
            }
        }
    }
    EXPECT_EQ(toldOn, GetParam().toldAfterFrame);
    EXPECT_LE(toldCount, 1) << "it tells one time only";
}

INSTANTIATE_TEST_SUITE_P(
    Play, SlowFrameWatchTest,
    ::testing::Values(
        // 16 frames a second (frame times a float holds exactly): the tenth whole second ends on frame 160.
        WatchCase{"SixteenFramesASecond", {{0.0625f, 30.0f}}, 160},
        WatchCase{"TwentyFourIsSlow", {{1.0f / 24.0f, 12.0f}}, 240},
        WatchCase{"TwentySixIsNot", {{1.0f / 26.0f, 60.0f}}, 0},
        WatchCase{"SixtyNever", {{1.0f / 60.0f, 60.0f}}, 0},
        WatchCase{"NineSlowSecondsThenFastThenSlowAgainStartsOver",
                  {{0.0625f, 9.0f}, {0.03125f, 2.0f}, {0.0625f, 9.0f}}, 0},
        // 144 slow frames, 64 fast ones, then ten slow seconds more: 144 + 64 + 160.
        WatchCase{"AfterAFastSpellTenMoreSlowSeconds", {{0.0625f, 9.0f}, {0.03125f, 2.0f}, {0.0625f, 10.0f}}, 368},
        // Frames of 1.5 s each: every frame closes a second of its own length; the seventh makes 10.5.
        WatchCase{"FramesLongerThanASecond", {{1.5f, 12.0f}}, 7}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

TEST(SlowFrameWatchStopTest, StoppedItNeverTells)
{
    SlowFrameWatch watch;
    for (int frame = 0; frame < 100; ++frame) {
        watch.notice(0.05f);
    }
    EXPECT_FLOAT_EQ(watch.lastRate(), 20.0f);
    watch.stop();
    for (int frame = 0; frame < 1000; ++frame) {
        EXPECT_FALSE(watch.notice(0.05f));
    }
}

} // namespace
