#include "hud/TextRenderer.h"

#include "hud/Utf8.h"
#include "platform/GlFeatures.h"
#include "render/GlStateGuard.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

const FT_UInt glyphPixelHeight = 48;

GLuint uploadGlyphBitmap(const FT_Bitmap& bitmap)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, static_cast<GLsizei>(bitmap.width), static_cast<GLsizei>(bitmap.rows), 0,
                 GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// Loads glyph `glyphIndex` of `face` at the pixel size set and uploads its bitmap; a failure is
// reported and gives nothing.
std::optional<Character> rasteriseGlyph(FT_Face face, FT_UInt glyphIndex)
{
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER)) {
        std::cout << "FREETYPE: Failed to load Glyph" << std::endl;
        return std::nullopt;
    }
    const FT_GlyphSlot glyph = face->glyph;
    return Character{
        uploadGlyphBitmap(glyph->bitmap),
        glm::ivec2(glyph->bitmap.width, glyph->bitmap.rows),
        glm::ivec2(glyph->bitmap_left, glyph->bitmap_top),
        static_cast<unsigned int>(glyph->advance.x),
        glyphIndex,
    };
}

// Beyond the first 128, the code points the game's translations write: the letters of Latin-1
// Supplement and Latin Extended-A, dashes, their languages' quotation marks, the ellipsis and the euro.
std::vector<char32_t> translatedCodes()
{
    std::vector<char32_t> codes;
    for (char32_t code = U'\u00a0'; code <= U'\u017f'; ++code) {
        codes.push_back(code);
    }
    codes.insert(codes.end(), {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201a', U'\u201c', U'\u201d',
                               U'\u201e', U'\u2026', U'\u20ac'});
    return codes;
}

} // namespace

TextRenderer::TextRenderer(float width, float height)
    : shader("assets/shader/textVertex.vert", "assets/shader/textFragment.frag"), width(width), height(height)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    openFont(library, face);
    sendProjection();
    rasteriseGlyphs(face);
    glBindTexture(GL_TEXTURE_2D, 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TextRenderer::resize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    sendProjection();
}

void TextRenderer::sendProjection()
{
    projection = ScreenQuad::pixelProjection(width, height);
    shader.activate();
    shader.setUniformMat4("projection", projection);
}

void TextRenderer::openFont(FT_Library& library, FT_Face& face)
{
    // Without the library or the font every load fails and reports itself; the glyph map stays empty
    // and every string draws as nothing.
    if (FT_Init_FreeType(&library)) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    }
    if (FT_New_Face(library, fontFile, 0, &face)) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);
    if (FT_Load_Char(face, 'X', FT_LOAD_RENDER)) {
        std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
    }
}

void TextRenderer::rasteriseGlyphs(FT_Face face)
{
    // Glyph rows are tightly packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Each of the first 128 codes gets a record, the font's box where it has no glyph; without the
    // font each of them reports its failure, and that says all there is to say.
    for (char32_t code = 0; code < 128; ++code) {
        addGlyph(face, code, FT_Get_Char_Index(face, code));
    }
    if (face == nullptr) {
        return;
    }
    for (const char32_t code : translatedCodes()) {
        // A code the font lacks gets no record: it draws as the placeholder.
        const FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
        if (glyphIndex != 0) {
            addGlyph(face, code, glyphIndex);
        }
    }
    placeholder = rasteriseGlyph(face, 0).value_or(Character{});
}

void TextRenderer::addGlyph(FT_Face face, char32_t code, FT_UInt glyphIndex)
{
    if (const std::optional<Character> glyph = rasteriseGlyph(face, glyphIndex)) {
        characters[code] = *glyph;
    }
}

const Character& TextRenderer::glyphFor(char32_t code) const
{
    const auto found = characters.find(code);
    return found != characters.end() ? found->second : placeholder;
}

bool TextRenderer::hasGlyph(char32_t code) const
{
    const auto found = characters.find(code);
    return found != characters.end() && found->second.glyphIndex != 0;
}

std::size_t TextRenderer::glyphBytes() const
{
    // One byte a pixel: the bitmaps are uploaded as single-channel bytes.
    const auto bytesOf = [](const Character& ch) { return static_cast<std::size_t>(ch.size.x) * ch.size.y; };
    std::size_t bytes = bytesOf(placeholder);
    for (const auto& [code, ch] : characters) {
        bytes += bytesOf(ch);
    }
    return bytes;
}

std::vector<GlyphQuad> TextRenderer::layoutText(const std::string& text, float x, float y, float scale) const
{
    std::vector<GlyphQuad> quads;
    for (const char32_t code : decodeUtf8(text)) {
        const Character& ch = glyphFor(code);
        // Only the empty placeholder left by a missing font has no texture.
        if (ch.texture == 0) {
            continue;
        }
        const float xpos = x + static_cast<float>(ch.bearing.x) * scale;
        const float ypos = y - static_cast<float>(ch.size.y - ch.bearing.y) * scale;
        quads.push_back(GlyphQuad{ch.texture, ScreenQuad::vertices(xpos, ypos, static_cast<float>(ch.size.x) * scale,
                                                                   static_cast<float>(ch.size.y) * scale)});
        x += static_cast<float>(ch.advance >> 6) * scale;
    }
    return quads;
}

void TextRenderer::renderText(const std::string& text, float x, float y, float scale, const glm::vec3& color)
{
    if (visible || forced) {
        drawText(text, x, y, scale, color);
    }
}

void TextRenderer::renderOutlinedText(const std::string& text, float x, float y, float scale,
                                      const glm::vec3& color, const glm::vec3& outlineColor)
{
    if (!visible && !forced) {
        return;
    }
    // Eight copies around the text, a pixel or so out: a ring thick enough to
    // part the text from the background at the HUD's sizes, thin enough to keep the letters open.
    const float radius = std::max(1.0f, 1.5f * scale);
    const float diagonal = radius * 0.7071f;
    const glm::vec2 offsets[] = {{radius, 0.0f},      {-radius, 0.0f},      {0.0f, radius},        {0.0f, -radius},
                                 {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
    // The copies lie at one depth: writing it, the first would hide the others from the depth test.
    const GlStateGuard restored;
    glDepthMask(GL_FALSE);
    for (const glm::vec2 offset : offsets) {
        drawText(text, x + offset.x, y + offset.y, scale, outlineColor);
    }
    drawText(text, x, y, scale, color);
}

float TextRenderer::textWidth(const std::string& text, float scale) const
{
    unsigned int pixels = 0;
    for (const char32_t code : decodeUtf8(text)) {
        pixels += glyphFor(code).advance >> 6;
    }
    return static_cast<float>(pixels) * scale;
}

void TextRenderer::drawText(const std::string& text, float x, float y, float scale, const glm::vec3& color)
{
    const GlStateGuard restored;
    // Filled, so that the wireframe view (F1) draws the world as lines, not the HUD.
    glFeatures::setPolygonMode(GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.activate();
    shader.setUniformVec3("textColor", color);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quad.vao);
    for (const GlyphQuad& glyph : layoutText(text, x, y, scale)) {
        glBindTexture(GL_TEXTURE_2D, glyph.texture);
        quad.draw(glyph.vertices);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
