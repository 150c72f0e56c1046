#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct GLFWwindow;

// Fixture for tests that need OpenGL: a hidden window with a real 4.3 core debug context, the
// game's debug output installed, and a single-sampled RGBA8 + depth framebuffer of its own,
// bound and cleared to transparent black.
class GlTestContext : public ::testing::Test {
protected:
    // Framebuffer (and hidden window) size in pixels; a fixture that needs a larger frame sets both in
    // its constructor.
    int width = 64;
    int height = 64;

    void SetUp() override;
    void TearDown() override;

    // Reads one pixel of the bound framebuffer (origin bottom-left).
    glm::u8vec4 pixel(int x, int y) const;
    // Reads the whole framebuffer, rows bottom to top.
    std::vector<glm::u8vec4> pixels() const;

    GLFWwindow* window = nullptr;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint depthBuffer = 0;
};
