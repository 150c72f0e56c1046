#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

// An RGBA picture in floats (0 to 1), with a mark for every texel that a painter has covered, so
// that atlas gaps can be filled from their neighbours (Dilation.h) before the file is written.
class Image {
public:
    Image(int width, int height, glm::vec4 background = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

    int width() const { return columns; }
    int height() const { return rows; }

    glm::vec4 get(int x, int y) const { return texels[index(x, y)]; }
    void set(int x, int y, glm::vec4 color);          // also marks the texel covered
    bool covered(int x, int y) const { return coverage[index(x, y)] != 0; }

    // Writes 8-bit PNG with `channels` 3 or 4, or baseline JPEG (RGB); false when writing failed.
    bool writePng(const std::filesystem::path& path, int channels) const;
    bool writeJpeg(const std::filesystem::path& path, int quality) const;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * columns + x; }
    std::vector<uint8_t> toBytes(int channels) const;

    int columns;
    int rows;
    std::vector<glm::vec4> texels;
    std::vector<uint8_t> coverage;
};
