#include "app/QualityStepDown.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Plays `seconds` of frames at `rate` frames a second; returns every quality it stepped down to.
std::vector<GraphicsQuality> play(QualityStepDown& stepDown, float rate, float seconds)
{
    std::vector<GraphicsQuality> steps;
    for (float played = 0.0f; played < seconds; played += 1.0f / rate) {
        if (const std::optional<GraphicsQuality> step = stepDown.notice(1.0f / rate)) {
            steps.push_back(*step);
        }
    }
    return steps;
}

// Plays frames at `rate` until it steps down, for a minute at most: the seconds that took and the step.
std::pair<float, std::optional<GraphicsQuality>> playUntilAStep(QualityStepDown& stepDown, float rate)
{
    int frames = 0;
    while (frames < 60 * rate) {
        ++frames;
        if (const std::optional<GraphicsQuality> step = stepDown.notice(1.0f / rate)) {
            return {static_cast<float>(frames) / rate, step};
        }
    }
    return {static_cast<float>(frames) / rate, std::nullopt};
}

TEST(QualityStepDownTest, SlowFramesStepDownOneQualityAtATimeToFast)
{
    QualityStepDown stepDown(GraphicsQuality::Full);
    const auto [toBalanced, balanced] = playUntilAStep(stepDown, 10.0f);
    EXPECT_EQ(balanced, GraphicsQuality::Balanced);
    EXPECT_NEAR(toBalanced, QualityStepDown::slowSeconds, 0.15f);
    EXPECT_NEAR(stepDown.rateAtLastStep(), 10.0f, 0.5f);
    // Balanced is judged on its own frames: three more slow seconds.
    const auto [toFast, fast] = playUntilAStep(stepDown, 8.0f);
    EXPECT_EQ(fast, GraphicsQuality::Fast);
    EXPECT_NEAR(toFast, QualityStepDown::slowSeconds, 0.15f);
    EXPECT_EQ(playUntilAStep(stepDown, 5.0f).second, std::nullopt) << "nothing is cheaper than fast";
}

TEST(QualityStepDownTest, SmoothFramesOrAFastStartKeepTheQuality)
{
    QualityStepDown smooth(GraphicsQuality::Full);
    EXPECT_TRUE(play(smooth, 60.0f, 30.0f).empty());
    // Slow seconds that a smooth one breaks never add up to three in a row.
    QualityStepDown broken(GraphicsQuality::Balanced);
    for (int round = 0; round < 10; ++round) {
        EXPECT_TRUE(play(broken, 10.0f, 2.0f).empty()) << round;
        EXPECT_TRUE(play(broken, 60.0f, 1.0f).empty()) << round;
    }
    QualityStepDown fast(GraphicsQuality::Fast);
    EXPECT_TRUE(play(fast, 5.0f, 30.0f).empty());
}

} // namespace
