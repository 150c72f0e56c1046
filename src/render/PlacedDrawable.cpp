/*
 * Accumulates, replaces and resets the matrix that places a drawable.
 */
#include "render/PlacedDrawable.h"

void PlacedDrawable::transform(const glm::mat4& matrix)
{
    // On the left, so the new transform applies after those already stored.
    modelMatrix = matrix * modelMatrix;
}

glm::mat4 PlacedDrawable::getModelMatrix() const
{
    return modelMatrix;
}

void PlacedDrawable::setModelMatrix(glm::mat4 matrix)
{
    modelMatrix = matrix;
}

void PlacedDrawable::resetModelMatrix()
{
    modelMatrix = glm::mat4(1.0f);
}

glm::mat3 PlacedDrawable::normalMatrix() const
{
    return glm::mat3(glm::transpose(glm::inverse(modelMatrix)));
}
