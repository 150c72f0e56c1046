/*
 * Turns a seeded, jittered grid into points on the unit disc and lifts them onto a hemisphere.
 * cosineHemisphere keeps the order discPoints gives, so the first probeCount entries of either set
 * form the coarse subset. aroundAxis then turns one such direction from +z to a given axis.
 */
#include "RaySets.h"

#include "Noise.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Shirley and Chiu's concentric map from the square [-1, 1]^2 onto the unit disc: equal areas
// stay equal and neighbouring cells stay neighbours.
glm::vec3 ontoDisc(glm::vec2 p)
{
    if (p.x == 0.0f && p.y == 0.0f) {
        return glm::vec3(0.0f);
    }
    const float quarter = glm::quarter_pi<float>();
    const bool wide = std::abs(p.x) > std::abs(p.y);
    // The radius keeps its sign, which reaches the left and lower halves: p = (-1, 0.5) gives
    // radius -1 and angle -pi/8, landing near (-0.92, 0.38).
    const float radius = wide ? p.x : p.y;
    const float angle = wide ? quarter * (p.y / p.x) : 2.0f * quarter - quarter * (p.x / p.y);
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

} // namespace

std::vector<glm::vec3> discPoints(int side, uint64_t seed)
{
    Random random(seed);
    std::vector<glm::vec3> coarse;
    std::vector<glm::vec3> rest;
    const auto cells = static_cast<float>(side);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float u = (static_cast<float>(i) + random.uniform()) / cells;
            const float v = (static_cast<float>(j) + random.uniform()) / cells;
            const glm::vec3 point = ontoDisc(glm::vec2(2.0f * u - 1.0f, 2.0f * v - 1.0f));
            (i % 2 == 0 && j % 2 == 0 ? coarse : rest).push_back(point);
        }
    }
    coarse.insert(coarse.end(), rest.begin(), rest.end());
    return coarse;
}

int probeCount(int side)
{
    // Squares the number of even indices below side, matching the split in discPoints: side 5 has
    // 0, 2 and 4, so 9.
    return ((side + 1) / 2) * ((side + 1) / 2);
}

std::vector<glm::vec3> cosineHemisphere(int side, uint64_t seed)
{
    std::vector<glm::vec3> directions = discPoints(side, seed);
    for (glm::vec3& d : directions) {
        d.z = std::sqrt(std::max(0.0f, 1.0f - d.x * d.x - d.y * d.y));
    }
    return directions;
}

glm::vec3 aroundAxis(glm::vec3 direction, glm::vec3 axis)
{
    // A right-handed frame around the axis without a special case (Duff and others, 2017).
    const float sign = std::copysign(1.0f, axis.z);
    // Both terms share a sign, so their sum is at least 1 in size and the division holds even for
    // an axis along -z.
    const float a = -1.0f / (sign + axis.z);
    const float b = axis.x * axis.y * a;
    const glm::vec3 tangent(1.0f + sign * axis.x * axis.x * a, sign * b, -sign * axis.x);
    const glm::vec3 bitangent(b, sign + axis.y * axis.y * a, -axis.y);
    return tangent * direction.x + bitangent * direction.y + axis * direction.z;
}
