#pragma once

#include "platform/Gl.h"

#include <map>
#include <string>
#include <vector>

class ModelFile;

// The GL textures of models' material images, owned here and deleted with it. Every model made
// through one ModelTextures shares one texture per image file: the first that names the image
// uploads it, from the pixels its model file decoded ahead (which then go from the file) or else
// from the disk. An image that cannot be loaded is not shared: every model that names it tries
// again and reports it.
class ModelTextures {
public:
    ModelTextures() = default;
    ~ModelTextures();
    ModelTextures(const ModelTextures&) = delete;
    ModelTextures& operator=(const ModelTextures&) = delete;

    // The texture of the image that `file`'s materials name `name`; one without an image, reported,
    // if it cannot be loaded.
    GLuint textureOf(ModelFile& file, const std::string& name);

private:
    std::map<std::string, GLuint> shared;  // loaded images by their path
    std::vector<GLuint> made;              // every texture made here, shared or not
};
