/*
 * Computes the unshadowed light of sun, lamp and water at a surface point; sun and lamp share one
 * cosine rule, and the lamp adds distance falloff.
 */
#include "SceneLight.h"

#include <algorithm>
#include <cmath>

namespace {

float facing(glm::vec3 normal, glm::vec3 towardsLight, bool translucent)
{
    const float cosine = glm::dot(normal, towardsLight);
    return translucent ? std::abs(cosine) : std::max(cosine, 0.0f);
}

} // namespace

float lampFalloff(const PointLight& light, float distance)
{
    // For the scene's lamp, 40 world units make d = 2 and leave 1 / (1 + 0.8 + 0.4), about 0.45.
    const float d = distance / lampDistanceUnit;
    return 1.0f / (light.attenuation.x + light.attenuation.y * d + light.attenuation.z * d * d);
}

glm::vec3 sunlightOn(glm::vec3 normal, bool translucent)
{
    return sun.color * facing(normal, -sun.direction, translucent);
}

glm::vec3 lamplightOn(glm::vec3 position, glm::vec3 normal, bool translucent)
{
    const glm::vec3 toLamp = lamp.position - position;
    const float distance = glm::length(toLamp);
    return lamp.color * lampFalloff(lamp, distance) * facing(normal, toLamp / distance, translucent);
}

glm::vec3 ambientLightOn(glm::vec3 normal)
{
    // The factor runs from 1 facing up to 0.5 facing down.
    return ambientLight * (0.75f + 0.25f * normal.y);
}
