#include "render/Bloom.h"

#include "platform/GlFeatures.h"
#include "render/GlStateGuard.h"

#include <iostream>

namespace {

// Full-screen triangle strip: x, y, z, u, v.
const float screenQuad[] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f,
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,
};

// Half-float colour, filtered linearly (the blur samples between texels) and clamped at the edges.
void allocateColorTarget(GLuint texture, int width, int height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data reserves storage with undefined contents, so a target has to be drawn or cleared
    // before it is sampled. Half floats keep values above 1, which a normalised 8-bit format would
    // clamp.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// How far the threshold and the composite passes spread the glow, window pixels (their shaders' `spread`).
constexpr float glowSpread = 3.0f;

// Checks whichever framebuffer is bound, so it has to run after attaching and before unbinding. It
// only prints; construction carries on.
void reportIfIncomplete(const char* message)
{
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << message << std::endl;
    }
}

} // namespace

Bloom::Bloom(int width, int height, GraphicsQuality quality)
    : thresholdShader("assets/shader/bloom/lightThreshold.vert", "assets/shader/bloom/lightThreshold.frag"),
      blurShader("assets/shader/bloom/blur.vert", "assets/shader/bloom/blur.frag"),
      bloomShader("assets/shader/bloom/bloom.vert", "assets/shader/bloom/bloom.frag"),
      currentQuality(quality),
      windowSize(width, height),
      layout(BloomLayout::of(quality, windowSize)),
      windowViewport{0, 0, width, height}
{
    blurPasses = layout.blurPasses;
    createSceneTarget();
    createThresholdTarget();
    createBlurTargets();

    thresholdShader.activate();
    thresholdShader.setUniformInt("image", 0);
    blurShader.activate();
    blurShader.setUniformInt("image", 0);
    bloomShader.activate();
    bloomShader.setUniformInt("scene", 0);
    bloomShader.setUniformInt("bloomBlur", 1);
    sendLayout();

    createScreenQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Bloom::createSceneTarget()
{
    glGenFramebuffers(1, &hdrFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFramebuffer);
    glGenTextures(2, colorBuffers);
    for (GLuint i = 0; i < 2; ++i) {
        allocateColorTarget(colorBuffers[i], layout.scene.x, layout.scene.y);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, colorBuffers[i], 0);
    }
    glGenRenderbuffers(1, &depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layout.scene.x, layout.scene.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    glDrawBuffers(2, attachments);
    reportIfIncomplete("Framebuffer not complete!");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Bloom::createThresholdTarget()
{
    glGenFramebuffers(1, &thresholdFramebuffer);
    glGenTextures(1, &thresholdTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, thresholdFramebuffer);
    allocateColorTarget(thresholdTexture, layout.glow.x, layout.glow.y);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, thresholdTexture, 0);
    reportIfIncomplete("Threshold Framebuffer not complete!");
}

void Bloom::createBlurTargets()
{
    glGenFramebuffers(2, pingpongFramebuffers);
    glGenTextures(2, pingpongTextures);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[i]);
        allocateColorTarget(pingpongTextures[i], layout.glow.x, layout.glow.y);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pingpongTextures[i], 0);
        reportIfIncomplete("Framebuffer not complete!");
    }
}

void Bloom::resize(int width, int height)
{
    windowSize = {width, height};
    windowViewport[0] = 0;
    windowViewport[1] = 0;
    windowViewport[2] = width;
    windowViewport[3] = height;
    allocateTargets();
}

void Bloom::setQuality(GraphicsQuality quality)
{
    currentQuality = quality;
    allocateTargets();
}

void Bloom::allocateTargets()
{
    layout = BloomLayout::of(currentQuality, windowSize);
    blurPasses = layout.blurPasses;
    for (const GLuint texture : {colorBuffers[0], colorBuffers[1]}) {
        allocateColorTarget(texture, layout.scene.x, layout.scene.y);
    }
    for (const GLuint texture : {thresholdTexture, pingpongTextures[0], pingpongTextures[1]}) {
        allocateColorTarget(texture, layout.glow.x, layout.glow.y);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layout.scene.x, layout.scene.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    sendLayout();
    glUseProgram(static_cast<GLuint>(program));
}

// Below full the targets are smaller than what reads them: the passes then sample them filtered, at
// their own fragment's place, and spread the glow by the same window pixels as at full.
void Bloom::sendLayout()
{
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const bool glowResampled = layout.glow != windowSize;
    thresholdShader.activate();
    thresholdShader.setUniformBool("resampled", glowResampled);
    thresholdShader.setUniformVec2("targetSize", glm::vec2(layout.glow));
    thresholdShader.setUniformVec2("spreadStep", glm::vec2(glowSpread) / window);
    bloomShader.activate();
    bloomShader.setUniformBool("glowResampled", glowResampled);
    bloomShader.setUniformBool("sceneResampled", layout.scene != windowSize);
    bloomShader.setUniformVec2("windowSize", window);
}

void Bloom::createScreenQuad()
{
    const GLsizei stride = 5 * sizeof(float);
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof screenQuad, screenQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Each vertex is five floats, 20 bytes; the uv pair starts after the three position floats, at
    // byte 12.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
}

void Bloom::drawQuad() const
{
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void Bloom::bindSceneTarget()
{
    glGetIntegerv(GL_VIEWPORT, windowViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFramebuffer);
    glViewport(0, 0, layout.scene.x, layout.scene.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Bloom::render()
{
    if (!enabled) {
        return;
    }
    const GlStateGuard restored;
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    // Filled, so that the wireframe view (F1) draws the world as lines, not the screen.
    glFeatures::setPolygonMode(GL_FILL);
    // Every pass replaces all of its target: blending left on by the HUD or the particles would only
    // make each pass read what it overwrites, and the depth neither matters to them nor, left as the
    // frame cleared it, to what is drawn over the composite (the HUD at some qualities, the menu).
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Keep only the bright part of the glow input.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    thresholdShader.activate();
    glBindFramebuffer(GL_FRAMEBUFFER, thresholdFramebuffer);
    glViewport(0, 0, layout.glow.x, layout.glow.y);
    // The composite leaves unit 1 active; the passes before it read unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorBuffers[1]);
    drawQuad();

    // Each pass averages 2 x 2 blocks of what the previous pass wrote, forward and back in turn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    blurShader.activate();
    bool horizontal = true;
    bool first = true;
    for (unsigned int pass = 0; pass < blurPasses; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[horizontal ? 1 : 0]);
        blurShader.setUniformBool("horizontal", horizontal);
        horizontal = !horizontal;
        glBindTexture(GL_TEXTURE_2D, first ? thresholdTexture : pingpongTextures[horizontal ? 1 : 0]);
        drawQuad();
        first = false;
    }

    // The scene plus the glow, written last over the whole of the window's viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(windowViewport[0], windowViewport[1], windowViewport[2], windowViewport[3]);
    bloomShader.activate();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorBuffers[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blurPasses == 0 ? thresholdTexture : pingpongTextures[horizontal ? 0 : 1]);
    bloomShader.setUniformBool("bloom", enabled);
    bloomShader.setUniformFloat("exposure", exposure);
    drawQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (depthTest == GL_TRUE) {
        glEnable(GL_DEPTH_TEST);
    }
}
