#pragma once

#include "render/Shader.h"

#include <GL/glew.h>

#include <string>

// The glow post-process. While enabled, the frame is drawn into hdrFramebuffer: output 0 is the scene,
// output 1 what may glow. render keeps the bright part of output 1, blurs it, adds it to the scene and
// writes the result into the window's framebuffer.
class Bloom {
public:
    Bloom(int width, int height);

    // Composites the frame into framebuffer 0; does nothing at all while disabled.
    void render();
    // The window's framebuffer became `width` x `height` pixels: every target takes that size, keeping
    // its GL names (what was drawn into them is gone).
    void resize(int width, int height);

    std::string name = "Bloom";
    Shader thresholdShader;
    Shader blurShader;
    Shader bloomShader;
    float exposure = 0.8f;              // weight of the glow in the composite
    bool enabled = true;                // the bloom key toggles it
    // Blur passes; each averages a 2 x 2 block, half a texel forward on the even passes ("horizontal")
    // and back on the odd ones, so that every pair is a centred 1 2 1 blur along both axes.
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
    void createSceneTarget(int width, int height);
    void createThresholdTarget(int width, int height);
    void createBlurTargets(int width, int height);
    void createScreenQuad();
    void drawQuad() const;
};
