/*
 * Keeps a shader pointer with two lighting parameters and writes both to that shader's uniforms
 * when apply runs.
 */
#include "render/Material.h"

Material::Material(const Shader* shader, const glm::vec3& materialCoefficients, float specularAlpha)
    : shader(shader), materialCoefficients(materialCoefficients), specularAlpha(specularAlpha)
{
}

void Material::apply() const
{
    shader->setUniformVec3("materialCoefficients", materialCoefficients);
    shader->setUniformFloat("specularAlpha", specularAlpha);
}
