#include "render/GlStateGuard.h"

namespace {

void setEnabled(GLenum capability, GLboolean enabled)
{
    if (enabled == GL_TRUE) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

} // namespace

GlStateGuard::GlStateGuard()
{
    blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &sourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &destinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    polygonMode = modes[0];
    polygonOffsetFill = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &polygonOffsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &polygonOffsetUnits);
}

GlStateGuard::~GlStateGuard()
{
    setEnabled(GL_BLEND, blend);
    glBlendFuncSeparate(static_cast<GLenum>(sourceRgb), static_cast<GLenum>(destinationRgb),
                        static_cast<GLenum>(sourceAlpha), static_cast<GLenum>(destinationAlpha));
    glDepthMask(depthWrite);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode));
    setEnabled(GL_POLYGON_OFFSET_FILL, polygonOffsetFill);
    glPolygonOffset(polygonOffsetFactor, polygonOffsetUnits);
}
