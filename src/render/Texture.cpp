#include "render/Texture.h"

#include "render/DecodedImage.h"
#include "render/ImageFile.h"
#include "render/MipLevels.h"

#include <stb_image.h>

#include <iostream>

Texture::Texture(const std::string& path)
{
    load(path);
}

Texture::Texture(const std::string& path, int numberOfRows) : numberOfRows(numberOfRows)
{
    load(path);
}

void Texture::load(const std::string& path)
{
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The file's first row is uploaded first and so lands at t = 0. Set for this thread only: model
    // images may be decoding on another one, which never flips either.
    stbi_set_flip_vertically_on_load_thread(false);
    unsigned char* pixels = decodeImageFile(path, width, height, channelCount, 0);
    if (pixels == nullptr) {
        std::cout << "Loading texture failed!" << std::endl;
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Grey images are not uploaded; building mipmaps for them would only raise a GL error.
    if (channelCount == 3 || channelCount == 4) {
        const GLenum format = channelCount == 3 ? GL_RGB : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    stbi_image_free(pixels);
}

namespace {

GLenum formatForChannels(int channels)
{
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

} // namespace

GLuint createTextureFromFile(const std::string& file, const std::string& directory)
{
    return createTextureFromImage(DecodedImage(directory + "/" + file), file);
}

GLuint createTextureFromImage(const DecodedImage& image, const std::string& file)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (image.empty()) {
        std::cout << "Texture failed to load at path: " << file << std::endl;
        return texture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadMipmapped(formatForChannels(image.channels), image.pixels(), image.width, image.height, image.channels);
    if (image.channels == 2) {
        // Grey and alpha: read the grey into every colour channel and the second channel as alpha.
        const GLint greyAlpha[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, greyAlpha);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void uploadMipmapped(GLenum format, const unsigned char* pixels, int width, int height, int channels)
{
    // Models may load before any Texture has set this, and rows padded to four bytes would skew the
    // image and read past the end of the pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto internalFormat = static_cast<GLint>(format);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    GLint level = 0;
    for (const MipLevel& below : mipLevelsBelow(pixels, width, height, channels)) {
        glTexImage2D(GL_TEXTURE_2D, ++level, internalFormat, below.width, below.height, 0, format, GL_UNSIGNED_BYTE,
                     below.texels.data());
    }
}
