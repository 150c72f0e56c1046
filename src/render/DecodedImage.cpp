/*
 * Decodes an image file on construction and keeps its pixels until destruction, when
 * stbi_image_free releases them.
 */
#include "render/DecodedImage.h"

#include "render/ImageFile.h"

#include <stb_image.h>

DecodedImage::DecodedImage(const std::string& path, int channels)
    : data(decodeImageFile(path, width, height, this->channels, channels), stbi_image_free)
{
    // stb reports the file's own channel count even when it converts, so the requested count
    // replaces it.
    if (data != nullptr && channels != 0) {
        this->channels = channels;
    }
}

bool DecodedImage::empty() const
{
    return data == nullptr;
}

const unsigned char* DecodedImage::pixels() const
{
    return data.get();
}
