#pragma once

#include "app/SceneLayout.h"
#include "render/Model.h"
#include "render/Shader.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

// Renders the game's models with the game's loaders and object shaders into an off-screen
// framebuffer of its own, lit as the game lights them, and hands back the picture. Needs a current
// OpenGL 4.3 context and "assets/" below the working directory.
class ScenePreview {
public:
    struct View {
        glm::vec3 eye;
        glm::vec3 front;   // unit viewing direction
    };

    ScenePreview(int width, int height, bool celShading);

    // One model where the scene first places it, framed by a camera that looks at it.
    void renderModel(const std::string& modelPath);

    // The whole level from `view`, with the fish at its start position.
    void renderScene(const View& view);

    // The game's opening view: ten units behind the fish at its start, looking along -z.
    static View startView();

    // The last picture, first row at the top; alpha 0 where nothing was drawn.
    std::vector<glm::u8vec4> picture() const;
    bool writePng(const std::string& path) const;

private:
    struct Placed {
        std::unique_ptr<Model> model;
        const Shader* shader;
    };

    Placed placeRow(const ScenePlacement& row);
    std::vector<Placed> placeModel(const std::string& modelPath);
    std::vector<Placed> placeLevel();
    Placed placeFish();
    void draw(const std::vector<Placed>& placed, const View& view, glm::vec3 background);
    void setFrameGlobals(const Shader& shader, const View& view, const glm::mat4& viewProjection) const;
    glm::mat4 viewProjection(const View& view, float far) const;

    int width;
    int height;
    GLuint framebuffer = 0;
    GLuint targets[2] = {0, 0};   // scene colour and glow, as the bloom framebuffer has them
    GLuint depthBuffer = 0;
    Shader textureShader;
    Shader fishShader;
    Shader collisionShader;
    Shader proceduralShader;
    Shader lightmapShader;
};
