#pragma once

// The GL the game draws with: OpenGL 4.3 core through GLEW on the desktop, OpenGL ES 3.0 (WebGL2)
// in the browser, which has the same calls but for a few the desktop alone offers (see GlFeatures).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Polygon modes, which ES lacks; the browser's WEBGL_polygon_mode takes the same numbers.
#define GL_POLYGON_MODE 0x0B40
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GLAPIENTRY GL_APIENTRY
#else
#include <GL/glew.h>
#endif
