/*
 * Gives each test a new hidden GL context with an offscreen framebuffer, and reads back what was
 * drawn. SetUp goes in order of dependence: GLFW, window, current context, GLEW, debug output,
 * framebuffer. A failed assertion leaves it early, and TearDown still runs on what was made. Reads
 * take whichever framebuffer is bound, so a test that binds another must bind this one again
 * first.
 */
#include "support/GlTestContext.h"

#include "platform/GlDebugOutput.h"

#include <GLFW/glfw3.h>

void GlTestContext::SetUp()
{
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no X display: run under scripts/test or set DISPLAY";
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(width, height, "GL test", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    while (glGetError() != GL_NO_ERROR) {
        // GLEW probes extensions the core profile lacks; those errors are not the test's.
    }
    ASSERT_TRUE(enableGlDebugOutput());

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlTestContext::TearDown()
{
    // Null when GLFW or the window failed to start. Destroying the window ends its context, and
    // the framebuffer, texture and renderbuffer go with it.
    if (window != nullptr) {
        glfwDestroyWindow(window);
    }
    glfwTerminate();
}

glm::u8vec4 GlTestContext::pixel(int x, int y) const
{
    glm::u8vec4 value{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &value);
    return value;
}

std::vector<glm::u8vec4> GlTestContext::pixels() const
{
    // Four-byte pixels fit the default pack alignment, so rows follow each other without padding.
    std::vector<glm::u8vec4> values(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, values.data());
    return values;
}
