#pragma once

#include <memory>
#include <string>

// An image file decoded by decodeImageFile, owning its pixels. It can be decoded on any thread and
// uploaded later; empty when the file is missing or not an image.
class DecodedImage {
public:
    DecodedImage() = default;
    // `channels` 0 keeps the file's own, 1 to 4 converts to that many.
    explicit DecodedImage(const std::string& path, int channels = 0);

    bool empty() const;
    const unsigned char* pixels() const;

    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 0;  // 8-bit channels per pixel: as asked, or as in the file

private:
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, [](void*) {}};
};
