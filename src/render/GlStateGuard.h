#pragma once

#include "platform/Gl.h"

// The pipeline state the game's passes change, saved while it is made and put back as it was when
// it goes: blending on or off and its factors, depth writes, the polygon mode and the polygon
// offset. A pass makes one, then sets what it needs, so that it neither depends on what the passes
// before it left nor leaves anything behind for those after it.
class GlStateGuard {
public:
    GlStateGuard();
    ~GlStateGuard();
    GlStateGuard(const GlStateGuard&) = delete;
    GlStateGuard& operator=(const GlStateGuard&) = delete;

private:
    GLboolean blend = GL_FALSE;
    GLint sourceRgb = GL_ONE;             // blend factors
    GLint destinationRgb = GL_ZERO;
    GLint sourceAlpha = GL_ONE;
    GLint destinationAlpha = GL_ZERO;
    GLboolean depthWrite = GL_TRUE;
    GLint polygonMode = GL_FILL;          // front and back share one mode: the game sets both at once
    GLboolean polygonOffsetFill = GL_FALSE;
    GLfloat polygonOffsetFactor = 0.0f;   // times the depth slope
    GLfloat polygonOffsetUnits = 0.0f;    // smallest depth steps
};
