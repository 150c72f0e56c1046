#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// Colour and curve helpers shared by the painters and the model builders.

// 0xRRGGBB as a colour in 0 to 1.
inline glm::vec3 rgb(uint32_t hex)
{
    return glm::vec3(static_cast<float>((hex >> 16) & 0xFF), static_cast<float>((hex >> 8) & 0xFF),
                     static_cast<float>(hex & 0xFF)) / 255.0f;
}

// Catmull-Rom spline through `points` with `steps` pieces per span (ends repeated); keeps every input point.
template <typename T>
std::vector<T> smoothCurve(const std::vector<T>& points, int steps)
{
    std::vector<T> curve;
    const size_t n = points.size();
    for (size_t k = 0; k + 1 < n; ++k) {
        const T p0 = points[k == 0 ? 0 : k - 1];
        const T p1 = points[k];
        const T p2 = points[k + 1];
        const T p3 = points[k + 2 < n ? k + 2 : n - 1];
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float t2 = t * t;
            const float t3 = t2 * t;
            curve.push_back(0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                    (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    curve.push_back(points[n - 1]);
    return curve;
}
