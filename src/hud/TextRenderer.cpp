#include "hud/TextRenderer.h"

#include "render/FilledPolygons.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

namespace {

const char* const fontPath = "assets/fonts/arial.ttf";
const FT_UInt glyphPixelHeight = 48;

// Maps window pixels, origin bottom-left, to clip space.
glm::mat4 pixelProjection(float width, float height)
{
    return glm::ortho(0.0f, width, 0.0f, height);
}

GLuint uploadGlyphBitmap(const FT_Bitmap& bitmap)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(bitmap.width), static_cast<GLsizei>(bitmap.rows), 0,
                 GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

} // namespace

TextRenderer::TextRenderer(float width, float height)
    : shader("assets/shader/textVertex.vert", "assets/shader/textFragment.frag"), width(width), height(height)
{
    projection = pixelProjection(width, height);
    shader.activate();
    shader.setUniformMat4("projection", projection);
    loadGlyphs();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    createQuadBuffer();
}

void TextRenderer::loadGlyphs()
{
    // Without the library or the font every load below fails and reports itself; the map stays empty
    // and every string draws as nothing.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath, 0, &face)) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);
    if (FT_Load_Char(face, 'X', FT_LOAD_RENDER)) {
        std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
    }

    // Glyph rows are tightly packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < 128; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) {
            std::cout << "FREETYPE: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        characters[static_cast<signed char>(code)] = Character{
            uploadGlyphBitmap(glyph->bitmap),
            glm::ivec2(glyph->bitmap.width, glyph->bitmap.rows),
            glm::ivec2(glyph->bitmap_left, glyph->bitmap_top),
            static_cast<unsigned int>(glyph->advance.x),
        };
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void TextRenderer::createQuadBuffer()
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Rewritten for every character drawn: a static buffer would make drivers warn on each update.
    glBufferData(GL_ARRAY_BUFFER, sizeof(GlyphQuad::vertices), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

std::vector<GlyphQuad> TextRenderer::layoutText(const std::string& text, float x, float y, float scale) const
{
    std::vector<GlyphQuad> quads;
    for (const char byte : text) {
        const auto found = characters.find(static_cast<signed char>(byte));
        if (found == characters.end()) {
            continue;
        }
        const Character& ch = found->second;
        const float xpos = x + static_cast<float>(ch.bearing.x) * scale;
        const float ypos = y - static_cast<float>(ch.size.y - ch.bearing.y) * scale;
        const float w = static_cast<float>(ch.size.x) * scale;
        const float h = static_cast<float>(ch.size.y) * scale;
        // The bitmap's first row is its top: v = 0 at the upper edge.
        quads.push_back(GlyphQuad{ch.texture,
                                  {xpos, ypos + h, 0.0f, 0.0f, xpos, ypos, 0.0f, 1.0f, xpos + w, ypos, 1.0f, 1.0f,
                                   xpos, ypos + h, 0.0f, 0.0f, xpos + w, ypos, 1.0f, 1.0f, xpos + w, ypos + h, 1.0f,
                                   0.0f}});
        x += static_cast<float>(ch.advance >> 6) * scale;
    }
    return quads;
}

void TextRenderer::renderText(const std::string& text, float x, float y, float scale, const glm::vec3& color)
{
    if (!visible && !forced) {
        return;
    }
    const FilledPolygons glyphQuads;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.activate();
    shader.setUniformVec3("textColor", color);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (const GlyphQuad& quad : layoutText(text, x, y, scale)) {
        glBindTexture(GL_TEXTURE_2D, quad.texture);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad.vertices, quad.vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
