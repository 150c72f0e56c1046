#include "SceneLight.h"

#include <algorithm>
#include <cmath>

float lampFalloff(const PointLight& light, float distance)
{
    const float d = distance / lampDistanceUnit;
    return 1.0f / (light.attenuation.x + light.attenuation.y * d + light.attenuation.z * d * d);
}

glm::vec3 directLight(glm::vec3 position, glm::vec3 normal, bool translucent)
{
    const auto facing = [&](glm::vec3 towardsLight) {
        const float cosine = glm::dot(normal, towardsLight);
        return translucent ? std::abs(cosine) : std::max(cosine, 0.0f);
    };
    const glm::vec3 toLamp = lamp.position - position;
    const float distance = glm::length(toLamp);
    const glm::vec3 fromSun = sun.color * facing(-sun.direction);
    const glm::vec3 fromLamp = lamp.color * lampFalloff(lamp, distance) * facing(toLamp / distance);
    return fromSun + fromLamp;
}
