#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

// Rays against triangles and boxes. The tests are inline: the bake runs them a few hundred
// million times.

// A half-line from `origin` along `direction` (unit length), with the reciprocal direction that
// box tests use.
struct Ray {
    Ray(glm::vec3 origin, glm::vec3 direction)
        : origin(origin), direction(direction),
          inverseDirection(reciprocal(direction.x), reciprocal(direction.y), reciprocal(direction.z))
    {
    }

    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 inverseDirection;   // 1 / direction, huge but finite where a component is 0

private:
    static float reciprocal(float value)
    {
        constexpr float tiny = 1e-20f;
        return 1.0f / (std::abs(value) > tiny ? value : std::copysign(tiny, value));
    }
};

// Distance along the ray to where it crosses the triangle abc from either side, if that lies
// within (0, maxDistance). Moeller and Trumbore: solve origin + t * direction = a + u * ab + v * ac.
inline std::optional<float> hitDistance(const Ray& ray, glm::vec3 a, glm::vec3 b, glm::vec3 c, float maxDistance)
{
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 p = glm::cross(ray.direction, ac);
    const float determinant = glm::dot(ab, p);
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;   // parallel to the triangle's plane
    }
    const float inverse = 1.0f / determinant;
    const glm::vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
        return std::nullopt;
    }
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(ray.direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float t = glm::dot(ac, q) * inverse;
    if (t <= 0.0f || t >= maxDistance) {
        return std::nullopt;
    }
    return t;
}

// Whether the ray passes through the axis-aligned box [low, high] before maxDistance (slab test).
inline bool crossesBox(const Ray& ray, glm::vec3 low, glm::vec3 high, float maxDistance)
{
    const glm::vec3 toLow = (low - ray.origin) * ray.inverseDirection;
    const glm::vec3 toHigh = (high - ray.origin) * ray.inverseDirection;
    const glm::vec3 entries = glm::min(toLow, toHigh);
    const glm::vec3 exits = glm::max(toLow, toHigh);
    const float entry = std::max(std::max(entries.x, entries.y), std::max(entries.z, 0.0f));
    const float exit = std::min(std::min(exits.x, exits.y), std::min(exits.z, maxDistance));
    return entry <= exit;
}
