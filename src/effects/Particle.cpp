/*
 * Simulates particles that live as heap objects owned by the shared list liveParticles. spawn
 * appends to that list, updateParticles steps each entry once and drops those whose update returns
 * false, and snapshotOfLiveParticles hands out plain pointers to the rest for drawing.
 */
#include "effects/Particle.h"

#include <cmath>

ParticleList liveParticles;

Particle::Particle(const Texture& texture, const glm::vec3& position, const glm::vec3& velocity,
                   float gravityEffect, float lifeLength, float scale)
    : position(position), velocity(velocity), gravityEffect(gravityEffect), lifeLength(lifeLength), scale(scale),
      texture(&texture)
{
}

Particle& Particle::spawn(const Texture& texture, const glm::vec3& position, const glm::vec3& velocity,
                          float gravityEffect, float lifeLength, float scale)
{
    // The private constructor is out of reach of std::make_unique, hence the plain new. Growth of
    // the list moves only the owning pointers, so the returned reference holds until the particle
    // is released.
    liveParticles.push_back(
        std::unique_ptr<Particle>(new Particle(texture, position, velocity, gravityEffect, lifeLength, scale)));
    return *liveParticles.back();
}

bool Particle::update(float deltaTime)
{
    velocity.y += deltaTime * gravityEffect;
    position += velocity;
    // A particle born without a life has no stage to show (its age / life would be 0 / 0); it just dies.
    if (lifeLength > 0.0f) {
        updateStages();
    }
    elapsedTime += deltaTime;
    alive = lifeLength > elapsedTime;
    return alive;
}

void Particle::updateStages()
{
    const int rows = texture->numberOfRows;
    const int stageCount = rows * rows;
    const float progression = (elapsedTime / lifeLength) * static_cast<float>(stageCount);
    const int stage = static_cast<int>(std::floor(progression));
    const int nextStage = stage < stageCount - 1 ? stage + 1 : stage;
    blend = progression - static_cast<float>(stage);
    texOffset1 = stageOffset(stage);
    texOffset2 = stageOffset(nextStage);
}

glm::vec2 Particle::stageOffset(int stage) const
{
    const int rows = texture->numberOfRows;
    const float rowCount = static_cast<float>(rows);
    return {static_cast<float>(stage % rows) / rowCount, static_cast<float>(stage / rows) / rowCount};
}

void updateParticles(float deltaTime)
{
    // One pass: survivors move up over the released dead, so the order holds without repeated erases.
    auto kept = liveParticles.begin();
    for (auto& particle : liveParticles) {
        if (particle->update(deltaTime)) {
            // Until the first death, kept is the very slot being visited and nothing moves. With A
            // dead and B and C alive, B moves to slot 0, C to slot 1, and the erase cuts off slot
            // 2.
            if (&*kept != &particle) {
                *kept = std::move(particle);
            }
            ++kept;
        } else {
            particle.reset();
        }
    }
    liveParticles.erase(kept, liveParticles.end());
}

// The pointers do not own: they dangle once updateParticles releases their particles, so take a
// new snapshot after each pass.
ParticleSnapshot snapshotOfLiveParticles()
{
    ParticleSnapshot snapshot;
    snapshot.reserve(liveParticles.size());
    for (const auto& particle : liveParticles) {
        snapshot.push_back(particle.get());
    }
    return snapshot;
}
