#include "hud/GuiRenderer.h"

#include "render/DecodedImage.h"
#include "platform/GlFeatures.h"
#include "render/GlStateGuard.h"
#include "render/TextureUpload.h"

#include <algorithm>
#include <iterator>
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
    sendProjection();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    loadImages();
    placeImages();
}

void GuiRenderer::resize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    sendProjection();
    placeImages();
}

void GuiRenderer::sendProjection()
{
    projection = ScreenQuad::pixelProjection(width, height);
    shader.activate();
    shader.setUniformMat4("projection", projection);
}

void GuiRenderer::loadImages()
{
    for (const char* file : healthBarFiles) {
        healthBars.push_back(loadTexture(file, 0.0f, 0.0f, 1.0f));
    }
    for (std::size_t i = 0; i < std::size(starfishIconColumns); ++i) {
        starfishIcons.push_back(loadTexture(starfishIconFile, 0.0f, 0.0f, 0.33f));
    }
}

// The images' corners are fractions of the window: taken in double precision, then narrowed, then
// truncated.
void GuiRenderer::placeImages()
{
    const auto pixel = [](double place) { return static_cast<int>(static_cast<float>(place)); };
    for (GuiTexture& bar : healthBars) {
        bar.x = pixel(0.05 * width);
        bar.y = pixel(0.88 * height);
    }
    for (std::size_t i = 0; i < starfishIcons.size(); ++i) {
        starfishIcons[i].x = pixel(starfishIconColumns[i] * width);
        starfishIcons[i].y = pixel(0.9 * height);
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
    glFeatures::setPolygonMode(GL_FILL);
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
