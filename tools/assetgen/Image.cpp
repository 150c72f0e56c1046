/*
 * Stores colours and coverage marks in two parallel row-by-row arrays and converts the colours to
 * tightly packed bytes for the image writer.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

// The background does not count as covered. The cast makes the product a size_t before it can
// overflow int.
Image::Image(int width, int height, glm::vec4 background)
    : columns(width), rows(height), texels(static_cast<size_t>(width) * height, background),
      coverage(static_cast<size_t>(width) * height, 0)
{
}

void Image::set(int x, int y, glm::vec4 color)
{
    texels[index(x, y)] = color;
    coverage[index(x, y)] = 1;
}

std::vector<uint8_t> Image::toBytes(int channels) const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(texels.size() * static_cast<size_t>(channels));
    for (const glm::vec4& texel : texels) {
        for (int c = 0; c < channels; ++c) {
            // Out-of-range light is clamped, since it would not fit a byte; 0.5 becomes 127.5 and
            // rounds to 128.
            const float v = std::clamp(texel[c], 0.0f, 1.0f);
            bytes.push_back(static_cast<uint8_t>(std::lround(v * 255.0f)));
        }
    }
    return bytes;
}

bool Image::writePng(const std::filesystem::path& path, int channels) const
{
    const std::vector<uint8_t> bytes = toBytes(channels);
    // The row stride is width times channels because toBytes adds no padding.
    return stbi_write_png(path.string().c_str(), columns, rows, channels, bytes.data(), columns * channels) != 0;
}

bool Image::writeJpeg(const std::filesystem::path& path, int quality) const
{
    const std::vector<uint8_t> bytes = toBytes(3);
    return stbi_write_jpg(path.string().c_str(), columns, rows, 3, bytes.data(), quality) != 0;
}
