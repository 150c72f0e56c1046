#include "app/Game.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

// The look of the game, kept from drifting unseen: the tank a second after start-up, as the player
// first sees it, against a picture of it taken when the look was last chosen on purpose
// (tests/reference/start-view-blocks.png, made from `brine-snapshot start` averaged over blocks of
// 16 x 16 pixels). Work that makes the frame cheaper must keep it within the tolerance below; a
// change of the look itself comes with a new reference.

namespace {

constexpr int block = 16;               // pixels on a side of one averaged block
constexpr double meanTolerance = 1.5;   // grey levels, over all blocks and channels
constexpr double blockTolerance = 16.0; // grey levels, in the block that differs most

using StartViewGLTest = GameTestContext;

struct Blocks {
    int columns = 0;
    int rows = 0;
    std::vector<glm::dvec3> averages;  // rows top to bottom, as in an image file
};

Blocks blocksOf(const std::vector<glm::u8vec4>& image, glm::ivec2 size)
{
    Blocks blocks{size.x / block, size.y / block, {}};
    for (int row = 0; row < blocks.rows; ++row) {
        for (int column = 0; column < blocks.columns; ++column) {
            glm::dvec3 sum(0.0);
            for (int y = 0; y < block; ++y) {
                for (int x = 0; x < block; ++x) {
                    // The window's rows run bottom to top.
                    const int windowRow = size.y - 1 - (row * block + y);
                    sum += glm::dvec3(glm::vec3(image[static_cast<size_t>(windowRow) * size.x + column * block + x]));
                }
            }
            blocks.averages.push_back(sum / double(block * block));
        }
    }
    return blocks;
}

Blocks referenceBlocks()
{
    Blocks blocks;
    int channels = 0;
    const std::string path = std::string(BRINE_SOURCE_DIR) + "/tests/reference/start-view-blocks.png";
    unsigned char* pixels = stbi_load(path.c_str(), &blocks.columns, &blocks.rows, &channels, 3);
    if (pixels != nullptr) {
        for (int i = 0; i < blocks.columns * blocks.rows; ++i) {
            blocks.averages.emplace_back(pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]);
        }
        stbi_image_free(pixels);
    }
    return blocks;
}

TEST_F(StartViewGLTest, TheTankASecondAfterStartUpLooksAsChosen)
{
    for (int frameIndex = 0; frameIndex < 60; ++frameIndex) {
        frame(1.0f / 60.0f, {}, false);
    }
    const Blocks drawn = blocksOf(redraw(), game.frameSize);
    const Blocks reference = referenceBlocks();
    ASSERT_EQ(drawn.averages.size(), reference.averages.size()) << "the reference picture is missing or of another size";

    double total = 0.0;
    double largest = 0.0;
    size_t largestAt = 0;
    for (size_t i = 0; i < drawn.averages.size(); ++i) {
        const glm::dvec3 difference = glm::abs(drawn.averages[i] - reference.averages[i]);
        total += difference.x + difference.y + difference.z;
        const double most = std::max({difference.x, difference.y, difference.z});
        if (most > largest) {
            largest = most;
            largestAt = i;
        }
    }
    const double mean = total / (3.0 * static_cast<double>(drawn.averages.size()));
    EXPECT_LT(mean, meanTolerance);
    EXPECT_LT(largest, blockTolerance) << "block " << largestAt % drawn.columns << ", " << largestAt / drawn.columns
                                       << " from the top left";
    std::cout << "start view against the reference: mean " << mean << ", largest block " << largest << std::endl;
}

} // namespace
