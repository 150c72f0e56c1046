#pragma once

#include <GL/glew.h>

// Draws polygons in the given mode while it lives and then puts back the polygon mode it found.
// Screen-space passes (the bloom, the HUD) fill their quads under one, so that the wireframe view
// (F1) draws the world as lines, not them.
class PolygonModeGuard {
public:
    explicit PolygonModeGuard(GLenum mode);
    ~PolygonModeGuard();
    PolygonModeGuard(const PolygonModeGuard&) = delete;
    PolygonModeGuard& operator=(const PolygonModeGuard&) = delete;

private:
    GLint previousMode = GL_FILL;  // front and back share one mode: the game sets both at once
};
