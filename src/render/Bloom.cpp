#include "render/Bloom.h"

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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void reportIfIncomplete(const char* message)
{
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << message << std::endl;
    }
}

} // namespace

Bloom::Bloom(int width, int height)
    : thresholdShader("assets/shader/bloom/lightThreshold.vert", "assets/shader/bloom/lightThreshold.frag"),
      blurShader("assets/shader/bloom/blur.vert", "assets/shader/bloom/blur.frag"),
      bloomShader("assets/shader/bloom/bloom.vert", "assets/shader/bloom/bloom.frag")
{
    createSceneTarget(width, height);
    createThresholdTarget(width, height);
    createBlurTargets(width, height);

    thresholdShader.activate();
    thresholdShader.setUniformInt("image", 0);
    blurShader.activate();
    blurShader.setUniformInt("image", 0);
    bloomShader.activate();
    bloomShader.setUniformInt("scene", 0);
    bloomShader.setUniformInt("bloomBlur", 1);

    createScreenQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Bloom::createSceneTarget(int width, int height)
{
    glGenFramebuffers(1, &hdrFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFramebuffer);
    glGenTextures(2, colorBuffers);
    for (GLuint i = 0; i < 2; ++i) {
        allocateColorTarget(colorBuffers[i], width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, colorBuffers[i], 0);
    }
    glGenRenderbuffers(1, &depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    glDrawBuffers(2, attachments);
    reportIfIncomplete("Framebuffer not complete!");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Bloom::createThresholdTarget(int width, int height)
{
    glGenFramebuffers(1, &thresholdFramebuffer);
    glGenTextures(1, &thresholdTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, thresholdFramebuffer);
    allocateColorTarget(thresholdTexture, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, thresholdTexture, 0);
    reportIfIncomplete("Threshold Framebuffer not complete!");
}

void Bloom::createBlurTargets(int width, int height)
{
    glGenFramebuffers(2, pingpongFramebuffers);
    glGenTextures(2, pingpongTextures);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[i]);
        allocateColorTarget(pingpongTextures[i], width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pingpongTextures[i], 0);
        reportIfIncomplete("Framebuffer not complete!");
    }
}

void Bloom::resize(int width, int height)
{
    for (const GLuint texture : {colorBuffers[0], colorBuffers[1], thresholdTexture, pingpongTextures[0],
                                 pingpongTextures[1]}) {
        allocateColorTarget(texture, width, height);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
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
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
}

void Bloom::drawQuad() const
{
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void Bloom::render()
{
    if (!enabled) {
        return;
    }
    const GlStateGuard restored;
    // Filled, so that the wireframe view (F1) draws the world as lines, not the screen.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Keep only the bright part of the glow input.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    thresholdShader.activate();
    glBindFramebuffer(GL_FRAMEBUFFER, thresholdFramebuffer);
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

    // The scene plus the glow, written last, into the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bloomShader.activate();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorBuffers[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pingpongTextures[horizontal ? 0 : 1]);
    bloomShader.setUniformBool("bloom", enabled);
    bloomShader.setUniformFloat("exposure", exposure);
    drawQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
