#include "FloorFrame.h"

#include "app/Settings.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/type_ptr.hpp>

#include <iostream>

namespace {

constexpr int blurPasses = 16;

const char* sceneVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjMatrix;
void main() { gl_Position = viewProjMatrix * vec4(position, 1.0); }
)";

// The locations match the order given to glDrawBuffers: 0 is the scene colour, 1 the glow. When
// drawing straight to the window, only location 0 lands anywhere.
const char* sceneFragment = R"(#version 430 core
layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;
void main() { sceneColor = vec4(0.3, 0.5, 0.6, 1.0); glowColor = vec4(0.0, 0.0, 0.0, 1.0); }
)";

// Maps clip space to texture coordinates: -1 becomes 0 and 1 becomes 1, so the quad covers the
// whole image.
const char* postVertex = R"(#version 430 core
layout(location = 0) in vec2 position;
out vec2 screenCoords;
void main() { screenCoords = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }
)";

// A blur has to filter: one bilinear sample.
const char* blurFragment = R"(#version 430 core
in vec2 screenCoords;
uniform sampler2D image;
out vec4 color;
void main() { color = vec4(texture(image, screenCoords).rgb, 1.0); }
)";

// The threshold and the composite only need the pixel's own texel.
const char* copyFragment = R"(#version 430 core
uniform sampler2D image;
out vec4 color;
void main() { color = vec4(texelFetch(image, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
)";

// A compile error is printed, cut to 1023 characters, and the shader's name is returned all the
// same.
GLuint compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::cout << "floor shader: " << log << std::endl;
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

// Leaves the new texture bound but does not touch the framebuffer binding, which
// createSceneTargets() relies on while it attaches the scene's textures.
GLuint colorTarget()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, settings.width, settings.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // The default minification filter expects mipmaps; with level 0 alone, the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Leaves the new framebuffer bound, so the caller has to finish with any other framebuffer first.
GLuint framebufferOf(GLuint texture)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

} // namespace

FloorFrame::FloorFrame(GLFWwindow* window, const std::vector<glm::vec3>& triangles,
                       const glm::mat4& viewProjection)
    : vertexCount(static_cast<GLsizei>(triangles.size())), window(window)
{
    sceneProgram = link(sceneVertex, sceneFragment);
    // glUniform* writes to the program in use. The matrix then stays with the program, so draw()
    // never sets it again and the view is fixed.
    glUseProgram(sceneProgram);
    glUniformMatrix4fv(glGetUniformLocation(sceneProgram, "viewProjMatrix"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    blurProgram = link(postVertex, blurFragment);
    copyProgram = link(postVertex, copyFragment);

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glGenVertexArrays(1, &sceneVao);
    glBindVertexArray(sceneVao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(glm::vec3)), triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    // Strip order, counter-clockwise from the top left, so that face culling keeps both triangles.
    const float corners[] = {-1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    createSceneTargets();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void FloorFrame::createSceneTargets()
{
    glGenFramebuffers(1, &sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    for (int i = 0; i < 2; ++i) {
        sceneTextures[i] = colorTarget();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, sceneTextures[i], 0);
    }
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, settings.width, settings.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // A new framebuffer writes to attachment 0 only; without this the glow output would be
    // dropped.
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, attachments);

    thresholdTexture = colorTarget();
    thresholdFramebuffer = framebufferOf(thresholdTexture);
    for (int i = 0; i < 2; ++i) {
        pingpongTextures[i] = colorTarget();
        pingpongFramebuffers[i] = framebufferOf(pingpongTextures[i]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Expects the window's framebuffer to be bound on entry; the constructor and drawPost() both leave
// it so.
void FloorFrame::draw(bool bloom)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bloom) {
        // Repeats the clear just made: no pixel changes, only the cost is added. A bloom frame has
        // four clears in all, a plain one a single clear.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glUseProgram(sceneProgram);
    glBindVertexArray(sceneVao);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    if (bloom) {
        drawPost();
    }
    glfwSwapBuffers(window);
}

void FloorFrame::drawPost()
{
    // The post shaders all output alpha 1, so blending yields the source colour unchanged, and the
    // intermediate targets need no clear.
    glEnable(GL_BLEND);
    glUseProgram(copyProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, thresholdFramebuffer);
    glBindTexture(GL_TEXTURE_2D, sceneTextures[1]);
    drawQuad();
    glUseProgram(blurProgram);
    // Each pass reads what the last one wrote and never its own target: pass 0 reads the threshold
    // texture and writes target 0, pass 1 reads 0 and writes 1, and pass 15 ends in target 1.
    GLuint input = thresholdTexture;
    for (int pass = 0; pass < blurPasses; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[pass % 2]);
        glBindTexture(GL_TEXTURE_2D, input);
        drawQuad();
        input = pingpongTextures[pass % 2];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(copyProgram);
    // The composite samples the scene colour alone, which keeps it to one fetch per pixel.
    glBindTexture(GL_TEXTURE_2D, sceneTextures[0]);
    drawQuad();
    // The next frame's triangles are drawn without blending.
    glDisable(GL_BLEND);
}

// The caller binds the program, input texture and target first. The quad's vertex array stays
// bound, so draw() binds the scene's again each frame.
void FloorFrame::drawQuad() const
{
    glBindVertexArray(quadVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
