#pragma once

#include "render/Texture.h"

#include <glm/glm.hpp>

#include <string>

// The parameters of one kind of burst; the particles it creates go into liveParticles.
class ParticleSystem {
public:
    ParticleSystem(const Texture& texture, float particlesPerEmission, float averageSpeed, float gravityEffect,
                   float averageLifeLength, float averageScale);

    // Each spread is given relative to its average and stored as an absolute half-width.
    void setSpeedError(float factor);
    void setLifeError(float factor);
    void setScaleError(float factor);

    // One burst of particles flying out from `center` in random directions.
    void generateParticles(const glm::vec3& center) const;

    std::string name = "ParticleSystem";
    float particlesPerEmission;     // particles per burst; a fraction rounds up
    float averageSpeed;             // world units per frame
    float gravityEffect;            // change of vertical velocity per second
    float averageLifeLength;        // seconds
    float averageScale;             // edge length, world units
    const Texture* texture;         // atlas, owned elsewhere
    float speedError = 0.0f;        // half-width of the speed spread, world units per frame
    float lifeError = 0.0f;         // half-width of the life spread, seconds
    float scaleError = 0.0f;        // half-width of the scale spread, world units
};
