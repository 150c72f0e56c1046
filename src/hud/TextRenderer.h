#pragma once

#include "hud/ScreenQuad.h"
#include "render/Shader.h"

#include "platform/Gl.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/glm.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One rasterised glyph of the font.
struct Character {
    GLuint texture = 0;         // coverage bitmap in the red channel
    glm::ivec2 size{0};         // bitmap width and rows, pixels
    glm::ivec2 bearing{0};      // bitmap left and top, from the pen on the baseline, pixels
    unsigned int advance = 0;   // pen advance, 1/64 pixel
    FT_UInt glyphIndex = 0;     // in the font; 0 is its missing-glyph box
};

// One character's screen quad: six vertices of (x, y, u, v), x and y in window pixels.
struct GlyphQuad {
    GLuint texture = 0;
    ScreenQuad::Vertices vertices{};
};

// Draws lines of UTF-8 text in window pixels (origin bottom-left) from the game font, rasterised once
// at 48 pixels: the first 128 codes, the letters of the languages the game is translated into (Latin-1
// Supplement and Latin Extended-A) and their punctuation. Any other code point, and each byte that is
// not well-formed UTF-8, draws as the font's missing-glyph box.
class TextRenderer {
public:
    TextRenderer(float width, float height);

    static constexpr const char* fontFile = "assets/fonts/arial.ttf";  // the game's one font

    // Draws `text` with its baseline starting at (x, y), glyphs `scale` times 48 pixels; does nothing
    // unless visible or forced.
    void renderText(const std::string& text, float x, float y, float scale, const glm::vec3& color);
    // The same, over a ring of the text in `outlineColor` around it, so that it reads over any
    // background.
    void renderOutlinedText(const std::string& text, float x, float y, float scale, const glm::vec3& color,
                            const glm::vec3& outlineColor);
    // How far the pen moves over `text`, pixels.
    float textWidth(const std::string& text, float scale) const;

    // The quads renderText draws, one per code point in order: code points without a record get the
    // placeholder's, and the pen moves in whole font pixels before scaling.
    std::vector<GlyphQuad> layoutText(const std::string& text, float x, float y, float scale) const;

    // Whether `code` draws as a glyph the font has for it, not as its missing-glyph box.
    bool hasGlyph(char32_t code) const;
    // The bytes of all glyph bitmaps uploaded, the placeholder's included.
    std::size_t glyphBytes() const;

    // The window became `width` x `height` pixels: the text is placed in those from now on.
    void resize(float width, float height);

    bool visible = true;            // text is drawn; the HUD key toggles it
    bool forced = false;            // text is drawn even when not visible (the end of the game)
    glm::mat4 projection{1.0f};     // window pixels to clip space
    Shader shader;
    ScreenQuad quad;                // refilled per character
    std::map<char32_t, Character> characters;
    Character placeholder;          // the font's missing-glyph box; without the font, empty and drawn as nothing
    float width;                    // window size, pixels
    float height;

private:
    void sendProjection();
    void drawText(const std::string& text, float x, float y, float scale, const glm::vec3& color);
    const Character& glyphFor(char32_t code) const;

    // Each step reports its own failure and lets the next go on, so a missing font costs only the text.
    static void openFont(FT_Library& library, FT_Face& face);
    void rasteriseGlyphs(FT_Face face);
    void addGlyph(FT_Face face, char32_t code, FT_UInt glyphIndex);
};
