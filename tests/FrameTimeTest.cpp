#include "app/FrameTime.h"
#include "hud/FrameRateText.h"

#include <gtest/gtest.h>

namespace {

constexpr double secondsPerDay = 86400.0;

TEST(FrameTimeTest, IsTheClocksDifferenceAndItsReading)
{
    const FrameTime time = frameTimeBetween(2.0, 2.016);
    EXPECT_FLOAT_EQ(time.deltaTime, 0.016f);
    EXPECT_EQ(time.currentTime, 2.016f);
}

// After 200 days a float clock only counts whole seconds in steps of two: taken from two narrowed
// readings, every short frame would last 0 seconds, the fish would stand still and the HUD show "inf".
TEST(FrameTimeTest, ShortFramesKeepTheirLengthAfterMonthsOfUptime)
{
    const double clock = 200.0 * secondsPerDay;
    ASSERT_EQ(static_cast<float>(clock + 0.001) - static_cast<float>(clock), 0.0f) << "the fault this guards against";
    const FrameTime time = frameTimeBetween(clock, clock + 0.001);
    EXPECT_NEAR(time.deltaTime, 0.001f, 1e-6f);
    EXPECT_EQ(time.currentTime, static_cast<float>(clock + 0.001));
    EXPECT_EQ(frameRateText(time.deltaTime).find("inf"), std::string::npos) << frameRateText(time.deltaTime);
}

} // namespace
