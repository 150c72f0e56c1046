#pragma once

#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

// Vectors between GLM and Bullet, which this game builds with single-precision floats.

inline btVector3 toBullet(const glm::vec3& vector)
{
    return {vector.x, vector.y, vector.z};
}

inline glm::vec3 toGlm(const btVector3& vector)
{
    return {vector.x(), vector.y(), vector.z()};
}
