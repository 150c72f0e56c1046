#include "render/Texture.h"

#include "render/DecodedImage.h"
#include "render/TextureUpload.h"

#include <stb_image.h>

#include <iostream>

namespace {

// Lightmaps and atlases are drawn at about their size: sampled linearly, without mipmaps.
constexpr TextureSampling namedImageSampling{GL_REPEAT, false};
// Material images cover surfaces from near to far.
constexpr TextureSampling materialSampling{GL_REPEAT, true};

} // namespace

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
    applySampling(namedImageSampling);

    // The file's first row is uploaded first and so lands at t = 0. Set for this thread only: model
    // images may be decoding on another one, which never flips either.
    stbi_set_flip_vertically_on_load_thread(false);
    const DecodedImage image(path);
    if (image.empty()) {
        std::cout << "Loading texture failed!" << std::endl;
        return;
    }
    width = image.width;
    height = image.height;
    channelCount = image.channels;
    // Grey images are not uploaded.
    if (channelCount == 3 || channelCount == 4) {
        uploadImage(image, namedImageSampling);
    }
}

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
    uploadImage(image, materialSampling);
    return texture;
}
