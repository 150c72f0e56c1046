#pragma once

#include <GL/glew.h>

// Fills polygons while it lives and then puts back the polygon mode it found. Screen-space passes
// (the bloom, the HUD) use it so that the wireframe view (F1) draws the world as lines, not them.
class FilledPolygons {
public:
    FilledPolygons();
    ~FilledPolygons();
    FilledPolygons(const FilledPolygons&) = delete;
    FilledPolygons& operator=(const FilledPolygons&) = delete;

private:
    GLint previousMode = GL_FILL;  // front and back share one mode: the game sets both at once
};
