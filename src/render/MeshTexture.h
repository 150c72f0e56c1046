#pragma once

#include "platform/Gl.h"

#include <string>

// One material texture of a mesh.
struct MeshTexture {
    GLuint id = 0;
    std::string type;  // sampler base name: "texture_diffuse", "texture_specular", "texture_normal", "texture_height"
    std::string path;  // file name as the material gives it; the model's texture cache key
};
