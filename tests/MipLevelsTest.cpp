#include "render/MipLevels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Size = std::pair<int, int>;

struct ChainCase {
    Size image;
    std::vector<Size> below;
};

class MipChainTest : public ::testing::TestWithParam<ChainCase> {};

// Halved and rounded down, never below 1, until 1 x 1: the sizes GL expects of a complete texture.
TEST_P(MipChainTest, HalvesDownToOneTexel)
{
    const ChainCase& chain = GetParam();
    const auto [width, height] = chain.image;
    const std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3), 7);
    std::vector<Size> sizes;
    for (const MipLevel& level : mipLevelsBelow(pixels.data(), width, height, 3)) {
        sizes.emplace_back(level.width, level.height);
        EXPECT_EQ(level.texels.size(), static_cast<size_t>(level.width * level.height * 3));
        EXPECT_EQ(level.texels.front(), 7) << "a flat image stays flat";
    }
    EXPECT_EQ(sizes, chain.below);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipChainTest,
                         ::testing::Values(ChainCase{{4, 4}, {{2, 2}, {1, 1}}},
                                           ChainCase{{200, 48}, {{100, 24}, {50, 12}, {25, 6}, {12, 3}, {6, 1}, {3, 1}, {1, 1}}},
                                           ChainCase{{1, 5}, {{1, 2}, {1, 1}}},
                                           ChainCase{{1, 1}, {}}));

TEST(MipLevelsTest, EachTexelIsTheRoundedMeanOfItsFourPerChannel)
{
    // A 2 x 2 image of two channels.
    const std::vector<unsigned char> pixels = {0, 255, 1, 255, 2, 255, 3, 0};
    const std::vector<MipLevel> levels = mipLevelsBelow(pixels.data(), 2, 2, 2);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].texels, (std::vector<unsigned char>{2, 191}));
}

TEST(MipLevelsTest, OddSidesLeaveTheirLastTexelOutAndSingleRowsPairWithThemselves)
{
    // One row of three: the first two make the one texel below, the third is left out.
    const std::vector<unsigned char> row = {10, 20, 90};
    const std::vector<MipLevel> levels = mipLevelsBelow(row.data(), 3, 1, 1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].texels, (std::vector<unsigned char>{15}));

    // Each level is made from the one above, not from the image.
    const std::vector<unsigned char> square = {0, 0, 100, 100, 0, 0, 100, 100, 40, 40, 200, 200, 40, 40, 200, 200};
    const std::vector<MipLevel> halves = mipLevelsBelow(square.data(), 4, 4, 1);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].texels, (std::vector<unsigned char>{0, 100, 40, 200}));
    EXPECT_EQ(halves[1].texels, (std::vector<unsigned char>{85}));
}

} // namespace
