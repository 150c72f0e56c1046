/*
 * Checks how a graphics quality and a window size turn into render target sizes, a blur pass count
 * and the HUD's place in the frame. A table of cases feeds one parameterised test, which calls
 * BloomLayout::of and compares the result field by field; a separate test pins windowSamples for
 * each listed quality.
 */
#include "render/BloomLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    GraphicsQuality quality;
    glm::ivec2 window;
    glm::ivec2 scene;
    // Follows the window, not the scene: Fast at 800 expects a third, 266.67 rounded to 267,
    // beside a scene of 320.
    glm::ivec2 glow;
    unsigned int blurPasses;
    bool hudAfterComposite;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LayoutCase's namespace.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << layoutCase.name;
}

class BloomLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BloomLayoutTest, SizesTheTargetsForTheWindow)
{
    const LayoutCase& expected = GetParam();
    const BloomLayout layout = BloomLayout::of(expected.quality, expected.window);
    EXPECT_EQ(layout.scene, expected.scene);
    EXPECT_EQ(layout.glow, expected.glow);
    EXPECT_EQ(layout.blurPasses, expected.blurPasses);
    EXPECT_EQ(layout.blurPasses % 2, 0u) << "the passes come in centred pairs";
    EXPECT_EQ(layout.hudAfterComposite, expected.hudAfterComposite);
}

// Full is the window's size everywhere with the sixteen passes; the others trade resolution, never
// below one pixel a side, rounding odd sides.
INSTANTIATE_TEST_SUITE_P(
    Qualities, BloomLayoutTest,
    ::testing::Values(
        LayoutCase{"Full", GraphicsQuality::Full, {800, 800}, {800, 800}, {800, 800}, 16, false},
        LayoutCase{"FullWide", GraphicsQuality::Full, {1920, 1080}, {1920, 1080}, {1920, 1080}, 16, false},
        LayoutCase{"Balanced", GraphicsQuality::Balanced, {800, 800}, {800, 800}, {400, 400}, 4, false},
        LayoutCase{"BalancedOdd", GraphicsQuality::Balanced, {801, 599}, {801, 599}, {401, 300}, 4, false},
        LayoutCase{"Fast", GraphicsQuality::Fast, {800, 800}, {320, 320}, {267, 267}, 2, true},
        LayoutCase{"FastWide", GraphicsQuality::Fast, {1920, 1080}, {768, 432}, {640, 360}, 2, true},
        LayoutCase{"FastTiny", GraphicsQuality::Fast, {1, 1}, {1, 1}, {1, 1}, 2, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(WindowSamplesTest, OnlyFullPaysForSamples)
{
    EXPECT_EQ(windowSamples(GraphicsQuality::Full), 4);
    EXPECT_EQ(windowSamples(GraphicsQuality::Balanced), 0);
    EXPECT_EQ(windowSamples(GraphicsQuality::Fast), 0);
}

} // namespace
