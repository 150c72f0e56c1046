/*
 * Swaps the polygon mode for a scope; nested guards unwind in reverse order.
 */
#include "render/PolygonModeGuard.h"

PolygonModeGuard::PolygonModeGuard(GLenum mode)
{
    // GL_POLYGON_MODE can return two values, front and back.
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    previousMode = modes[0];
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

PolygonModeGuard::~PolygonModeGuard()
{
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(previousMode));
}
