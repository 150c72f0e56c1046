#pragma once

#include "render/Shader.h"

#include <glm/glm.hpp>

// Anything the world draws and places: procedural shapes and imported models. Each one owns its
// object-to-world matrix. Drawables are never deleted through this interface, hence no virtual
// destructor; the protected one keeps anyone from trying.
class Drawable {
public:
    // Activates `shader` itself; the per-frame uniforms must already be set on it.
    virtual void draw(const Shader& shader) = 0;
    // Applies `matrix` after the current transform, in world space: modelMatrix = matrix * modelMatrix.
    virtual void transform(const glm::mat4& matrix) = 0;
    virtual glm::mat4 getModelMatrix() const = 0;
    virtual void setModelMatrix(glm::mat4 matrix) = 0;
    virtual void resetModelMatrix() = 0;

protected:
    Drawable() = default;
    Drawable(const Drawable&) = default;
    Drawable& operator=(const Drawable&) = default;
    ~Drawable() = default;
};
