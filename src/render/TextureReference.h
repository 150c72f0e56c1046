#pragma once

#include <string>

// One material image of an imported mesh, before any GL texture exists for it.
struct TextureReference {
    std::string type;  // sampler base name: "texture_diffuse", "texture_specular", "texture_normal", "texture_height"
    std::string path;  // file name as the material gives it
};
