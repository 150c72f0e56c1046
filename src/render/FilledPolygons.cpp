/*
 * Saves the polygon mode, switches to filled, and restores the saved mode when the scope ends.
 */
#include "render/FilledPolygons.h"

FilledPolygons::FilledPolygons()
{
    GLint modes[2] = {GL_FILL, GL_FILL};
    // This query returns two values, front and back, so the array needs room for both.
    glGetIntegerv(GL_POLYGON_MODE, modes);
    previousMode = modes[0];
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

FilledPolygons::~FilledPolygons()
{
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(previousMode));
}
