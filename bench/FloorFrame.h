#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

struct GLFWwindow;

// The least a frame of the game can cost on this renderer: in a window made like the game's, the
// frame's clears and the same triangles drawn with a trivial shader; with bloom, into two
// half-float targets, then the threshold pass, the blur passes and the composite, each with one
// texture fetch, under the blending the game's post-process runs with; then the swap.
class FloorFrame {
public:
    // `triangles`: world-space corners, three per triangle. Needs `window`'s context current.
    FloorFrame(GLFWwindow* window, const std::vector<glm::vec3>& triangles, const glm::mat4& viewProjection);

    void draw(bool bloom);

    GLsizei vertexCount;

private:
    void createSceneTargets();
    void drawPost();
    void drawQuad() const;

    GLFWwindow* window;
    GLuint sceneProgram = 0;
    GLuint blurProgram = 0;
    GLuint copyProgram = 0;
    GLuint sceneVao = 0;
    GLuint quadVao = 0;
    GLuint sceneFramebuffer = 0;
    GLuint sceneTextures[2] = {};
    GLuint thresholdFramebuffer = 0;
    GLuint thresholdTexture = 0;
    GLuint pingpongFramebuffers[2] = {};
    GLuint pingpongTextures[2] = {};
};
