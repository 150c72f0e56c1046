#pragma once

#include "render/Drawable.h"

// The matrix half of every drawable: geometries and models keep and move their modelMatrix the
// same way and differ only in how they draw.
class PlacedDrawable : public Drawable {
public:
    void transform(const glm::mat4& matrix) override;
    glm::mat4 getModelMatrix() const override;
    void setModelMatrix(glm::mat4 matrix) override;
    void resetModelMatrix() override;

protected:
    explicit PlacedDrawable(const glm::mat4& modelMatrix) : modelMatrix(modelMatrix) {}
    PlacedDrawable(const PlacedDrawable&) = default;
    PlacedDrawable& operator=(const PlacedDrawable&) = default;
    ~PlacedDrawable() = default;

    // The upper-left 3x3 of the inverse transpose, which keeps normals perpendicular under scaling.
    glm::mat3 normalMatrix() const;

    glm::mat4 modelMatrix;  // object-to-world transform
};
