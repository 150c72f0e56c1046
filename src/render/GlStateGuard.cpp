/*
 * Reads the pipeline state from GL in the constructor and writes the same values back in the
 * destructor, so the guard's scope brackets a pass. Guards may nest, since C++ destroys locals in
 * reverse order and each puts back what it found. A GL context must be current at both ends.
 */
#include "render/GlStateGuard.h"

#include "platform/GlFeatures.h"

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
    polygonMode = static_cast<GLint>(glFeatures::polygonMode());
    polygonOffsetFill = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &polygonOffsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &polygonOffsetUnits);
}

GlStateGuard::~GlStateGuard()
{
    setEnabled(GL_BLEND, blend);
    // Colour and alpha factors were read separately and go back separately; plain glBlendFunc
    // would force one pair on both.
    glBlendFuncSeparate(static_cast<GLenum>(sourceRgb), static_cast<GLenum>(destinationRgb),
                        static_cast<GLenum>(sourceAlpha), static_cast<GLenum>(destinationAlpha));
    glDepthMask(depthWrite);
    glFeatures::setPolygonMode(static_cast<GLenum>(polygonMode));
    setEnabled(GL_POLYGON_OFFSET_FILL, polygonOffsetFill);
    glPolygonOffset(polygonOffsetFactor, polygonOffsetUnits);
}
