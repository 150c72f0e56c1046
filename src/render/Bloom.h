#pragma once

#include "render/BloomLayout.h"
#include "render/GraphicsQuality.h"
#include "render/Shader.h"

#include "platform/Gl.h"

#include <string>

// The glow post-process. While enabled, the frame is drawn into hdrFramebuffer: output 0 is the scene,
// output 1 what may glow. render keeps the bright part of output 1, blurs it, adds it to the scene and
// writes the result into the window's framebuffer. The quality sizes the targets (see BloomLayout):
// at full every target has the window's size and the passes read their own texels; below it the
// targets are smaller and the passes read them filtered.
class Bloom {
public:
    Bloom(int width, int height, GraphicsQuality quality = GraphicsQuality::Full);

    // Binds hdrFramebuffer, sets the viewport to the scene target (remembering the window's, which
    // render puts back) and clears it. The frame's drawing follows.
    void bindSceneTarget();
    // Composites the frame into framebuffer 0, leaving the viewport the window's; does nothing at all
    // while disabled.
    void render();
    // The window's framebuffer became `width` x `height` pixels: every target takes the size the
    // quality gives it for that window, keeping its GL names (what was drawn into them is gone).
    void resize(int width, int height);
    // Sizes the targets and the blur for `quality` at once, keeping every GL name and shader.
    void setQuality(GraphicsQuality quality);
    GraphicsQuality quality() const { return currentQuality; }
    // The HUD is drawn after render, straight into the window, rather than into the scene target:
    // true while enabled at a quality whose scene target is coarser than the window.
    bool hudAfterComposite() const { return enabled && layout.hudAfterComposite; }
    const BloomLayout& targetLayout() const { return layout; }

    std::string name = "Bloom";
    Shader thresholdShader;
    Shader blurShader;
    Shader bloomShader;
    float exposure = 0.8f;              // weight of the glow in the composite
    bool enabled = true;                // the bloom key toggles it
    // Blur passes; each averages a 2 x 2 block, half a texel forward on the even passes ("horizontal")
    // and back on the odd ones, so that every pair is a centred 1 2 1 blur along both axes. The
    // quality sets it.
    unsigned int blurPasses = 16;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    GLuint hdrFramebuffer = 0;          // the frame's target while enabled
    GLuint thresholdFramebuffer = 0;
    GLuint thresholdTexture = 0;
    GLuint colorBuffers[2] = {};        // scene (output 0) and glow input (output 1)
    GLuint depthRenderbuffer = 0;
    GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    GLuint pingpongFramebuffers[2] = {};
    GLuint pingpongTextures[2] = {};

private:
    void createSceneTarget();
    void createThresholdTarget();
    void createBlurTargets();
    void createScreenQuad();
    void allocateTargets();
    void sendLayout();
    void drawQuad() const;

    GraphicsQuality currentQuality;
    glm::ivec2 windowSize;              // pixels
    BloomLayout layout;
    GLint windowViewport[4];            // the viewport bindSceneTarget found, x, y, width, height
};
