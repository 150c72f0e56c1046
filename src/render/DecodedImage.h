#pragma once

#include <memory>
#include <string>

// An image file decoded by decodeImageFile with the file's own channels, owning its pixels. It can
// be decoded on any thread and uploaded later; empty when the file is missing or not an image.
class DecodedImage {
public:
    DecodedImage() = default;
    explicit DecodedImage(const std::string& path);

    bool empty() const;
    const unsigned char* pixels() const;

    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 0;  // 8-bit channels per pixel, as in the file

private:
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, [](void*) {}};
};
