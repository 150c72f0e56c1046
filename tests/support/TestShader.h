#pragma once

#include "render/Shader.h"
#include "support/ScratchDirectory.h"

#include <string>

// Builds a Shader from GLSL text by writing the two stages into `scratch`.
Shader makeTestShader(const ScratchDirectory& scratch, const std::string& vertexSource,
                      const std::string& fragmentSource);
