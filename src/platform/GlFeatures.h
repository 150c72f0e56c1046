#pragma once

#include "platform/Gl.h"

#include <string>

// What the desktop's OpenGL 4.3 has and the browser's WebGL2 lacks, or has in another form.
namespace glFeatures {

// Has the bound texture read a grey-alpha image as grey in every colour, through a swizzle of its
// red and green; false where the GL has no swizzles, and the image must be widened to RGBA.
bool swizzleGreyAlpha();

// Polygons filled or drawn as their edges (the wireframe), for front and back faces at once; the
// browser draws edges only where it offers WEBGL_polygon_mode, and else always fills.
void setPolygonMode(GLenum mode);
GLenum polygonMode();

// The version line of this GL's shaders, for those made in code (the menu's).
const char* shaderVersionLine();

// A shader's source as this GL compiles it: on the desktop as written (GLSL 4.30 core); in the
// browser with GLSL ES 3.00's version line and default precisions in place of the first line.
std::string sourceForThisGl(std::string source);

} // namespace glFeatures
