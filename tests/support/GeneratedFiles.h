#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

// The generated files under the source tree's assets/, read back as the game reads them.

// All meshes of an OBJ file in one list, imported with the game's post-processing flags.
struct LoadedMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;   // (-1, -1) for meshes without texture coordinates
    std::vector<glm::uvec3> triangles;
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};
};

// `path` relative to the source tree, e.g. "assets/models/castle/castle.obj".
LoadedMesh loadObj(const std::string& path);

// An image decoded with stb_image without conversion, first row at the top.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> pixels;

    unsigned char at(int x, int y, int channel) const
    {
        return pixels[static_cast<size_t>((y * width + x) * channels + channel)];
    }
};

Picture readPicture(const std::string& path);
