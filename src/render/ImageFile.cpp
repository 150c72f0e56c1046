#include "render/ImageFile.h"

#include <stb_image.h>

unsigned char* decodeImageFile(const std::string& path, int& width, int& height, int& fileChannels,
                               int desiredChannels)
{
    return stbi_load(path.c_str(), &width, &height, &fileChannels, desiredChannels);
}
