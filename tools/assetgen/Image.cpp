#include "Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

Image::Image(int width, int height, glm::vec4 background)
    : columns(width), rows(height), texels(static_cast<size_t>(width) * height, background),
      coverage(static_cast<size_t>(width) * height, 0)
{
}

glm::vec4 Image::get(int x, int y) const
{
    return texels[static_cast<size_t>(y) * columns + x];
}

void Image::set(int x, int y, glm::vec4 color)
{
    const size_t k = static_cast<size_t>(y) * columns + x;
    texels[k] = color;
    coverage[k] = 1;
}

bool Image::covered(int x, int y) const
{
    return coverage[static_cast<size_t>(y) * columns + x] != 0;
}

void Image::fillGaps(int passes)
{
    std::vector<uint8_t> next = coverage;
    for (int pass = 0; pass < passes; ++pass) {
        bool grew = false;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                if (covered(x, y)) {
                    continue;
                }
                glm::vec4 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && covered(nx, ny)) {
                            sum += get(nx, ny);
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    const size_t k = static_cast<size_t>(y) * columns + x;
                    texels[k] = sum / static_cast<float>(count);
                    next[k] = 1;
                    grew = true;
                }
            }
        }
        coverage = next;
        if (!grew) {
            break;
        }
    }
    glm::dvec4 sum(0.0);
    size_t count = 0;
    for (size_t k = 0; k < texels.size(); ++k) {
        if (coverage[k] != 0) {
            sum += glm::dvec4(texels[k]);
            ++count;
        }
    }
    const glm::vec4 mean = count > 0 ? glm::vec4(sum / static_cast<double>(count)) : glm::vec4(0, 0, 0, 1);
    for (size_t k = 0; k < texels.size(); ++k) {
        if (coverage[k] == 0) {
            texels[k] = mean;
            coverage[k] = 1;
        }
    }
}

std::vector<uint8_t> Image::toBytes(int channels) const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(texels.size() * static_cast<size_t>(channels));
    for (const glm::vec4& texel : texels) {
        for (int c = 0; c < channels; ++c) {
            const float v = std::clamp(texel[c], 0.0f, 1.0f);
            bytes.push_back(static_cast<uint8_t>(std::lround(v * 255.0f)));
        }
    }
    return bytes;
}

bool Image::writePng(const std::filesystem::path& path, int channels) const
{
    const std::vector<uint8_t> bytes = toBytes(channels);
    return stbi_write_png(path.string().c_str(), columns, rows, channels, bytes.data(), columns * channels) != 0;
}

bool Image::writeJpeg(const std::filesystem::path& path, int quality) const
{
    const std::vector<uint8_t> bytes = toBytes(3);
    return stbi_write_jpg(path.string().c_str(), columns, rows, 3, bytes.data(), quality) != 0;
}
