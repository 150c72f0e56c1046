#include "hud/GuiRenderer.h"

#include "render/DecodedImage.h"
#include "render/GlStateGuard.h"
#include "render/TextureUpload.h"

#include <algorithm>
#include <iostream>

namespace {

const char* const healthBarFiles[] = {
    "assets/textures/gui/healthbar_empty.png",
    "assets/textures/gui/healthbar_red.png",
    "assets/textures/gui/healthbar_yellow.png",
    "assets/textures/gui/healthbar_green.png",
};
const double starfishIconColumns[] = {0.75, 0.8, 0.85, 0.9, 0.95};   // fractions of the window width

} // namespace

GuiRenderer::GuiRenderer(float width, float height)
    : shader("assets/shader/gui.vert", "assets/shader/gui.frag"), width(width), height(height)
{
    projection = ScreenQuad::pixelProjection(width, height);
    shader.activate();
    shader.setUniformMat4("projection", projection);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    loadImages();
}

void GuiRenderer::loadImages()
{
    // Fractions of the window are taken in double precision, then narrowed, then truncated.
    for (const char* file : healthBarFiles) {
        healthBars.push_back(
            loadTexture(file, static_cast<float>(0.05 * width), static_cast<float>(0.88 * height), 1.0f));
    }
    for (const double column : starfishIconColumns) {
        starfishIcons.push_back(loadTexture(starfishIconFile, static_cast<float>(column * width),
                                            static_cast<float>(0.9 * height), 0.33f));
    }
}

GuiTexture GuiRenderer::loadTexture(const std::string& path, float x, float y, float scale) const
{
    // Drawn at a fixed size near their own: sampled linearly, without mipmaps, never repeated.
    constexpr TextureSampling imageSampling{GL_CLAMP_TO_EDGE, false};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Decoded as RGBA whatever the file holds, as the images are drawn.
    const DecodedImage image(path, 4);
    if (image.empty()) {
        std::cout << "Failed to load texture" << std::endl;
        applySampling(imageSampling);
    } else {
        uploadImage(image, imageSampling);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return GuiTexture{texture, static_cast<int>(x), static_cast<int>(y),
                      static_cast<int>(static_cast<float>(image.width) * scale),
                      static_cast<int>(static_cast<float>(image.height) * scale)};
}

void GuiRenderer::drawQuad(const GuiTexture& image) const
{
    glBindTexture(GL_TEXTURE_2D, image.texture);
    quad.draw(ScreenQuad::vertices(static_cast<float>(image.x), static_cast<float>(image.y),
                                   static_cast<float>(image.width), static_cast<float>(image.height)));
}

void GuiRenderer::render() const
{
    if (!visible) {
        return;
    }
    const GlStateGuard restored;
    // Filled, so that the wireframe view (F1) draws the world as lines, not the HUD.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.activate();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quad.vao);
    // The counters come from the game; out of range they show the nearest bar and at most every icon.
    const int lastBar = static_cast<int>(healthBars.size()) - 1;
    drawQuad(healthBars[static_cast<size_t>(std::clamp(health, 0, lastBar))]);
    const int icons = std::clamp(starfishCount, 0, static_cast<int>(starfishIcons.size()));
    for (int i = 0; i < icons; ++i) {
        drawQuad(starfishIcons[static_cast<size_t>(i)]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
