/*
 * Answers the feature questions with desktop OpenGL's own calls.
 */
#include "platform/GlFeatures.h"

namespace glFeatures {

bool swizzleGreyAlpha()
{
    // Red is read as grey and green as alpha, for the texture currently bound.
    const GLint greyAlpha[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, greyAlpha);
    return true;
}

void setPolygonMode(GLenum mode)
{
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

GLenum polygonMode()
{
    // Two elements, as some contexts write front and back separately.
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return static_cast<GLenum>(modes[0]);
}

const char* shaderVersionLine()
{
    return "#version 430 core";
}

std::string sourceForThisGl(std::string source)
{
    return source;
}

} // namespace glFeatures
