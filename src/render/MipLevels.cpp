/*
 * Builds an image's mipmap chain on the CPU by repeated halving. Each pass of the loop reads the
 * level made just before it, starting from the caller's pixels, which are not copied into the
 * result. A 5 x 3 image gives 2 x 1 and then 1 x 1; a 1 x 1 image gives an empty list.
 */
#include "render/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace {

MipLevel halved(const unsigned char* above, int aboveWidth, int aboveHeight, int channels)
{
    MipLevel level;
    level.width = std::max(aboveWidth / 2, 1);
    level.height = std::max(aboveHeight / 2, 1);
    level.texels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) *
                        static_cast<size_t>(channels));
    // With a width of 4 and 3 channels, texel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const auto at = [&](int x, int y, int channel) {
        return static_cast<unsigned>(
            above[(static_cast<size_t>(y) * static_cast<size_t>(aboveWidth) + static_cast<size_t>(x)) *
                      static_cast<size_t>(channels) +
                  static_cast<size_t>(channel)]);
    };
    unsigned char* out = level.texels.data();
    for (int y = 0; y < level.height; ++y) {
        // A side of one texel has nothing to pair with: it is averaged with itself.
        const int top = std::min(2 * y, aboveHeight - 1);
        const int bottom = std::min(2 * y + 1, aboveHeight - 1);
        for (int x = 0; x < level.width; ++x) {
            const int left = std::min(2 * x, aboveWidth - 1);
            const int right = std::min(2 * x + 1, aboveWidth - 1);
            for (int channel = 0; channel < channels; ++channel) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 10 gives 3, not 2.
                // Four texels of 255 give 1022 / 4 = 255, so the result fits a byte.
                const unsigned sum = at(left, top, channel) + at(right, top, channel) + at(left, bottom, channel) +
                                     at(right, bottom, channel);
                *out++ = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return level;
}

} // namespace

std::vector<MipLevel> mipLevelsBelow(const unsigned char* pixels, int width, int height, int channels)
{
    std::vector<MipLevel> levels;
    const unsigned char* above = pixels;
    int aboveWidth = width;
    int aboveHeight = height;
    while (aboveWidth > 1 || aboveHeight > 1) {
        levels.push_back(halved(above, aboveWidth, aboveHeight, channels));
        // Points into the level just stored; halved has finished reading it before the next
        // push_back can move the levels.
        above = levels.back().texels.data();
        aboveWidth = levels.back().width;
        aboveHeight = levels.back().height;
    }
    return levels;
}
