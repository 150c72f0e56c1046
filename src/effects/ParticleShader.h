#pragma once

#include "platform/Gl.h"

#include <string>

// The particle program. Unlike Shader it binds its attribute locations before linking, because the
// renderer's instance layout fixes them: "position" 0, "modelViewMatrix" 1-4, "texOffsets" 5,
// "blendFacotr" 6.
class ParticleShader {
public:
    ParticleShader();

    void activate() const;

    GLuint id = 0;          // the program, created even when the build fails
    std::string name = "ParticleShader";
};
