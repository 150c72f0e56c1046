// libFuzzer target over image decoding: each input becomes the bytes of an image file, which
// decodeImageFile reads from disk as the game does, once keeping the file's channels (textures,
// lightmaps, atlases) and once as RGBA (HUD images). Besides the sanitizers' own findings (every
// decoded byte is read, as an upload would), an input fails when it breaks one of the promises:
// - a decoded image has a size of 1 to 16384 pixels each way and 1 to 4 channels in the file;
// - an image that does not decode leaves the size and channel count alone.
#include "render/ImageFile.h"

#include "fuzz/FuzzTarget.h"

#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int largestSide = 16384;  // pixels; stb_image is built to refuse anything larger
constexpr int untouched = -7;       // in the outputs before a decode, a value no decode writes

const std::string& inputPath()
{
    static const std::string path = scratchPath("brine-image-fuzz").string();
    return path;
}

// Reads every byte the way an upload would; the sum only keeps the reads from being optimised away.
unsigned int sumOf(const unsigned char* pixels, size_t count)
{
    unsigned int sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += pixels[i];
    }
    return sum;
}

void decodeAndCheck(int desiredChannels)
{
    int width = untouched;
    int height = untouched;
    int fileChannels = untouched;
    unsigned char* pixels = decodeImageFile(inputPath(), width, height, fileChannels, desiredChannels);
    if (pixels == nullptr) {
        require(width == untouched && height == untouched && fileChannels == untouched,
                "a failed decode leaves the size alone");
        return;
    }
    require(width >= 1 && width <= largestSide && height >= 1 && height <= largestSide, "a size within the limits");
    require(fileChannels >= 1 && fileChannels <= 4, "1 to 4 channels in the file");
    const int channels = desiredChannels == 0 ? fileChannels : desiredChannels;
    volatile unsigned int sum = sumOf(pixels, size_t(width) * size_t(height) * size_t(channels));
    (void)sum;
    stbi_image_free(pixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(inputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    decodeAndCheck(0);
    decodeAndCheck(4);
    return 0;
}
