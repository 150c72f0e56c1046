#include "render/TextureUpload.h"

#include "render/DecodedImage.h"
#include "render/MipLevels.h"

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

void applySampling(const TextureSampling& sampling)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void uploadImage(const DecodedImage& image, const TextureSampling& sampling)
{
    // First: a driver that sees a texture not minified through mipmaps keeps room for level 0 alone.
    applySampling(sampling);
    // Rows are tightly packed: padded to four bytes they would skew the image and read past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = formatForChannels(image.channels);
    const auto internalFormat = static_cast<GLint>(format);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                 image.pixels());
    if (sampling.mipmapped) {
        GLint level = 0;
        for (const MipLevel& below : mipLevelsBelow(image.pixels(), image.width, image.height, image.channels)) {
            glTexImage2D(GL_TEXTURE_2D, ++level, internalFormat, below.width, below.height, 0, format,
                         GL_UNSIGNED_BYTE, below.texels.data());
        }
    }
    if (image.channels == 2) {
        const GLint greyAlpha[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, greyAlpha);
    }
}
