#include "render/DecodedImage.h"

#include "render/ImageFile.h"

#include <stb_image.h>

DecodedImage::DecodedImage(const std::string& path)
    : data(decodeImageFile(path, width, height, channels, 0), stbi_image_free)
{
}

bool DecodedImage::empty() const
{
    return data == nullptr;
}

const unsigned char* DecodedImage::pixels() const
{
    return data.get();
}
