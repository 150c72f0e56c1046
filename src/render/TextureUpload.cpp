#include "render/TextureUpload.h"

#include "render/DecodedImage.h"
#include "render/MipLevels.h"
#include "platform/GlFeatures.h"

#include <vector>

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

// Sized, as WebGL2 wants them; the desktop stores the same texels either way.
GLint internalFormatForChannels(int channels)
{
    switch (channels) {
    case 1: return GL_R8;
    case 2: return GL_RG8;
    case 3: return GL_RGB8;
    default: return GL_RGBA8;
    }
}

// A grey-alpha image as grey in every colour, with its alpha: what the swizzle makes of it where
// the GL has one.
std::vector<unsigned char> widenedGreyAlpha(const unsigned char* texels, int width, int height)
{
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> widened(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char grey = texels[2 * i];
        widened[4 * i] = widened[4 * i + 1] = widened[4 * i + 2] = grey;
        widened[4 * i + 3] = texels[2 * i + 1];
    }
    return widened;
}

void uploadLevel(GLint level, int width, int height, int channels, bool widen, const unsigned char* texels)
{
    if (widen) {
        const std::vector<unsigned char> widened = widenedGreyAlpha(texels, width, height);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, widened.data());
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, level, internalFormatForChannels(channels), width, height, 0,
                 formatForChannels(channels), GL_UNSIGNED_BYTE, texels);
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
    const bool widen = image.channels == 2 && !glFeatures::swizzleGreyAlpha();
    uploadLevel(0, image.width, image.height, image.channels, widen, image.pixels());
    if (sampling.mipmapped) {
        GLint level = 0;
        for (const MipLevel& below : mipLevelsBelow(image.pixels(), image.width, image.height, image.channels)) {
            uploadLevel(++level, below.width, below.height, image.channels, widen, below.texels.data());
        }
    }
}
