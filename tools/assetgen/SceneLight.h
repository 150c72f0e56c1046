#pragma once

#include <glm/glm.hpp>

// The tank's lights, with the values the game gives them: the sun shining straight down, the lamp
// above the middle of the water, and the daylight the water scatters all around.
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

// The water's scattered daylight; the object shaders repeat this value (texture.frag).
inline constexpr glm::vec3 ambientLight{0.84f, 0.98f, 1.06f};

// World units per unit of attenuation distance. The attenuation factors are made for a small
// room; the tank is a hundred units wide, so every lit shader measures the lamp's distance in
// steps of this many world units. The shaders repeat this one formula (texture.frag).
inline constexpr float lampDistanceUnit = 20.0f;

// The share of the lamp's light that arrives `distance` world units away.
float lampFalloff(const PointLight& light, float distance);

// The light each source gives a surface point when nothing stands in its way, Lambert-weighted by
// the surface normal (world space, unit length). A translucent surface (the water seen from below)
// lets light through from behind as well.
glm::vec3 sunlightOn(glm::vec3 normal, bool translucent);
glm::vec3 lamplightOn(glm::vec3 position, glm::vec3 normal, bool translucent);

// The water's light on a surface that sees all of it: more from above than from below, as the
// object shaders compute it.
glm::vec3 ambientLightOn(glm::vec3 normal);
