#pragma once

#include <glm/glm.hpp>

// The tank's two lights, with the values the game gives them: the sun shining straight down and
// the lamp above the middle of the water.
struct DirectionalLight {
    glm::vec3 color;
    glm::vec3 direction;     // unit vector the light travels along
};

struct PointLight {
    glm::vec3 color;
    glm::vec3 position;      // world units
    glm::vec3 attenuation;   // constant, linear and quadratic factors
};

inline constexpr DirectionalLight sun{{0.8f, 0.8f, 0.8f}, {0.0f, -1.0f, 0.0f}};
inline constexpr PointLight lamp{{1.0f, 1.0f, 1.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 0.4f, 0.1f}};

// World units per unit of attenuation distance. The attenuation factors are made for a small
// room; the tank is a hundred units wide, so every lit shader measures the lamp's distance in
// steps of this many world units. The shaders repeat this one formula (texture.frag).
inline constexpr float lampDistanceUnit = 20.0f;

// The share of the lamp's light that arrives `distance` world units away.
float lampFalloff(const PointLight& light, float distance);

// Light arriving at a surface point from both lights, Lambert-weighted by the surface normal (world
// space, unit length). A translucent surface (the water seen from below) lets light through from
// behind as well.
glm::vec3 directLight(glm::vec3 position, glm::vec3 normal, bool translucent);
