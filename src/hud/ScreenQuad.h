#pragma once

#include "platform/Gl.h"
#include <glm/glm.hpp>

#include <array>

// The rectangle the text and the HUD images are drawn with: one quad of six vertices of (x, y, u, v)
// in window pixels (origin bottom-left), written anew for every glyph or image. v = 0 is the top
// edge, where the first row of an image file or a glyph bitmap lies.
class ScreenQuad {
public:
    using Vertices = std::array<float, 24>;

    ScreenQuad();  // needs a current GL context

    // The six vertices of the rectangle from (x, y), `width` by `height` pixels.
    static Vertices vertices(float x, float y, float width, float height);
    // Maps window pixels of a `width` x `height` window to clip space.
    static glm::mat4 pixelProjection(float width, float height);

    // Writes `quad` into the buffer and draws it; the program, the texture on unit 0 and the vertex
    // array are bound by the caller.
    void draw(const Vertices& quad) const;

    GLuint vao = 0;
    GLuint vbo = 0;  // the one quad, refilled per draw
};
