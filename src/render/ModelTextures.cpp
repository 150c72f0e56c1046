/*
 * Turns material image names into GL textures, looking under the full path before making one.
 * Pixels decoded ahead are filed under the bare name, while sharing goes by directory and name, so
 * model files in one directory can share a texture.
 */
#include "render/ModelTextures.h"

#include "render/DecodedImage.h"
#include "render/ModelFile.h"
#include "render/Texture.h"

#include <utility>

ModelTextures::~ModelTextures()
{
    glDeleteTextures(static_cast<GLsizei>(made.size()), made.data());
}

GLuint ModelTextures::textureOf(ModelFile& file, const std::string& name)
{
    const std::string path = file.directory + "/" + name;
    // Taken out of the file whether it is needed or not: once a texture exists the pixels are waste.
    DecodedImage image;
    const auto decoded = file.images.find(name);
    const bool decodedAhead = decoded != file.images.end();
    if (decodedAhead) {
        image = std::move(decoded->second);
        file.images.erase(decoded);
    }
    const auto loaded = shared.find(path);
    if (loaded != shared.end()) {
        return loaded->second;
    }
    if (!decodedAhead) {
        image = DecodedImage(path);
    }
    const GLuint texture = createTextureFromImage(image, name);
    made.push_back(texture);
    // A failed image's texture is still in `made`, so the destructor deletes it too.
    if (!image.empty()) {
        shared.emplace(path, texture);
    }
    return texture;
}
