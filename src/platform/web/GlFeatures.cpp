#include "platform/GlFeatures.h"

#include <emscripten.h>

namespace {

GLenum currentMode = GL_FILL;

// WebGL's own call through the browser's extension; false where the browser does not offer it.
EM_JS(bool, setPolygonModeInBrowser, (GLenum mode), {
    const context = GL.currentContext && GL.currentContext.GLctx;
    const extension = context && context.getExtension('WEBGL_polygon_mode');
    if (!extension) {
        return false;
    }
    extension.polygonModeWEBGL(context.FRONT_AND_BACK, mode);
    return true;
});

} // namespace

namespace glFeatures {

bool swizzleGreyAlpha()
{
    return false;  // WebGL2 has no texture swizzles
}

void setPolygonMode(GLenum mode)
{
    // Asked for only when the mode changes: the browser warns of the extension when it is taken,
    // and the wireframe is a developer's view.
    if (mode != currentMode && setPolygonModeInBrowser(mode)) {
        currentMode = mode;
    }
}

GLenum polygonMode()
{
    return currentMode;
}

const char* shaderVersionLine()
{
    return "#version 300 es";
}

std::string sourceForThisGl(std::string source)
{
    // The shaders are written for GLSL 4.30 core and use nothing GLSL ES 3.00 lacks but its
    // precisions.
    const size_t lineEnd = source.find('\n');
    if (source.starts_with("#version") && lineEnd != std::string::npos) {
        source.replace(0, lineEnd, "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;");
    }
    return source;
}

} // namespace glFeatures
