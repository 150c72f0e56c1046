#pragma once

#include <vector>

// One mipmap level of an image of 8-bit channels, rows tightly packed.
struct MipLevel {
    int width = 0;   // texels
    int height = 0;  // texels
    std::vector<unsigned char> texels;
};

// The mipmap levels below an image down to 1 x 1, as glGenerateMipmap makes them: each level half
// the size of the one above, rounded down but at least 1, and each texel the mean of the 2 x 2
// texels above it (at an odd edge the last row or column above is left out). GL-free.
std::vector<MipLevel> mipLevelsBelow(const unsigned char* pixels, int width, int height, int channels);
