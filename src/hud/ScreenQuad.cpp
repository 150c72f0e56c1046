/*
 * Keeps one vertex array and one buffer with room for six vertices, which each draw overwrites and
 * shows as two triangles. The draw binds the buffer but not the vertex array, so the caller must
 * have bound that.
 */
#include "hud/ScreenQuad.h"

#include <glm/gtc/matrix_transform.hpp>

ScreenQuad::ScreenQuad()
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Rewritten for every rectangle drawn: a static buffer would make drivers warn on each update.
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertices), nullptr, GL_DYNAMIC_DRAW);
    // Records the buffer bound at this moment as the source of attribute 0, so it must come before
    // the unbinding below.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

ScreenQuad::Vertices ScreenQuad::vertices(float x, float y, float width, float height)
{
    return {x, y + height, 0.0f, 0.0f, x,         y, 0.0f, 1.0f, x + width, y,          1.0f, 1.0f,
            x, y + height, 0.0f, 0.0f, x + width, y, 1.0f, 1.0f, x + width, y + height, 1.0f, 0.0f};
}

glm::mat4 ScreenQuad::pixelProjection(float width, float height)
{
    return glm::ortho(0.0f, width, 0.0f, height);
}

void ScreenQuad::draw(const Vertices& quad) const
{
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad.data());
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
