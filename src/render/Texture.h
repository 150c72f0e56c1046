#pragma once

#include "platform/Gl.h"

#include <string>

class DecodedImage;

// A 2D texture decoded from a PNG or JPEG file that the game names itself (lightmaps, particle
// atlases). A default-constructed Texture has no image: id 0 and one atlas row.
class Texture {
public:
    Texture() = default;
    explicit Texture(const std::string& path);
    Texture(const std::string& path, int numberOfRows);

    std::string name = "Texture";
    GLuint id = 0;
    int width = 0;          // pixels, as decoded
    int height = 0;         // pixels, as decoded
    int channelCount = 0;   // 8-bit channels per pixel in the file
    int numberOfRows = 1;   // atlases: the image is a grid of numberOfRows x numberOfRows stages

private:
    void load(const std::string& path);
};

// Loads an image that a model's material names (`file` inside `directory`) with mipmaps; returns the
// GL texture name, which has no image if loading failed.
GLuint createTextureFromFile(const std::string& file, const std::string& directory);
// The same for an image decoded before; `file` is the name the material gives it.
GLuint createTextureFromImage(const DecodedImage& image, const std::string& file);
