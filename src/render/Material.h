#pragma once

#include "render/Shader.h"

#include <glm/glm.hpp>

#include <string>

// Lighting parameters that a geometry hands to its shader on every draw.
class Material {
public:
    Material(const Shader* shader, const glm::vec3& materialCoefficients, float specularAlpha);
    virtual ~Material() = default;

    // Sets the uniforms on `shader`, which the caller has activated.
    virtual void apply() const;

    std::string name = "Material";
    const Shader* shader;             // not owned
    glm::vec3 materialCoefficients;   // read by the fragment shaders as "materialCoefficients"
    float specularAlpha;              // specular exponent
};
