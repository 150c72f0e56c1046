/*
 * Holds the settings of a burst and turns them into particles. The setters turn relative spreads
 * into absolute ones, and generateParticles draws from the shared particleRandom around each
 * average and spawns the results into liveParticles.
 */
#include "effects/ParticleSystem.h"

#include "effects/Particle.h"
#include "effects/ParticleRandom.h"

ParticleSystem::ParticleSystem(const Texture& texture, float particlesPerEmission, float averageSpeed,
                               float gravityEffect, float averageLifeLength, float averageScale)
    : particlesPerEmission(particlesPerEmission), averageSpeed(averageSpeed), gravityEffect(gravityEffect),
      averageLifeLength(averageLifeLength), averageScale(averageScale), texture(&texture)
{
}

void ParticleSystem::setSpeedError(float factor)
{
    // Uses the average as it is now; a later change of averageSpeed does not rescale the spread.
    speedError = factor * averageSpeed;
}

void ParticleSystem::setLifeError(float factor)
{
    lifeError = factor * averageLifeLength;
}

void ParticleSystem::setScaleError(float factor)
{
    scaleError = factor * averageScale;
}

void ParticleSystem::generateParticles(const glm::vec3& center) const
{
    // The draws happen in a fixed order (direction, speed, scale, life) so that every run bursts alike.
    for (int i = 0; static_cast<float>(i) < particlesPerEmission; ++i) {
        // Separate statements fix the order of the draws, which function arguments would leave to
        // the compiler. Each particle takes six draws, even where a spread is 0.
        const float x = particleRandom.nextSigned();
        const float y = particleRandom.nextSigned();
        const float z = particleRandom.nextSigned();
        // No component is ever exactly 0, so the length is not 0 either.
        const glm::vec3 direction = glm::vec3(x, y, z) / glm::length(glm::vec3(x, y, z));
        // An average of 4 with a factor of 0.25 stores a spread of 1 and gives speeds from 3 to 5.
        const float speed = particleRandom.nextSigned() * speedError + averageSpeed;
        const float scale = particleRandom.nextSigned() * scaleError + averageScale;
        const float lifeLength = particleRandom.nextSigned() * lifeError + averageLifeLength;
        Particle::spawn(*texture, center, direction * speed, gravityEffect, lifeLength, scale);
    }
}
