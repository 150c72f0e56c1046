#pragma once

#include "hud/ScreenQuad.h"
#include "render/Shader.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

// One rasterised glyph of the font.
struct Character {
    GLuint texture = 0;         // coverage bitmap in the red channel
    glm::ivec2 size{0};         // bitmap width and rows, pixels
    glm::ivec2 bearing{0};      // bitmap left and top, from the pen on the baseline, pixels
    unsigned int advance = 0;   // pen advance, 1/64 pixel
};

// One character's screen quad: six vertices of (x, y, u, v), x and y in window pixels.
struct GlyphQuad {
    GLuint texture = 0;
    ScreenQuad::Vertices vertices{};
};

// Draws lines of ASCII text in window pixels (origin bottom-left) from the first 128 glyphs of the
// game font, rasterised once at 48 pixels.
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

    // The quads renderText draws, in order: characters without a glyph get no quad and no advance,
    // and the pen moves in whole font pixels before scaling.
    std::vector<GlyphQuad> layoutText(const std::string& text, float x, float y, float scale) const;

    // The window became `width` x `height` pixels: the text is placed in those from now on.
    void resize(float width, float height);

    bool visible = true;            // text is drawn; the HUD key toggles it
    bool forced = false;            // text is drawn even when not visible (the end of the game)
    glm::mat4 projection{1.0f};     // window pixels to clip space
    Shader shader;
    ScreenQuad quad;                // refilled per character
    std::map<signed char, Character> characters;
    float width;                    // window size, pixels
    float height;

private:
    void sendProjection();
    void drawText(const std::string& text, float x, float y, float scale, const glm::vec3& color);

    // Each step reports its own failure and lets the next go on, so a missing font costs only the text.
    static void openFont(FT_Library& library, FT_Face& face);
    void rasteriseGlyphs(FT_Face face);
};
