#pragma once

#include "render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class Particle;

// Every live particle of every system, in creation order; the list owns them.
using ParticleList = std::vector<std::unique_ptr<Particle>>;
extern ParticleList liveParticles;

// One textured square of a burst. Particles exist only inside liveParticles: spawn creates one there.
class Particle {
public:
    // Appends a new particle to liveParticles and returns it.
    static Particle& spawn(const Texture& texture, const glm::vec3& position, const glm::vec3& velocity,
                           float gravityEffect, float lifeLength, float scale);

    // Moves, picks the atlas stages for the current age, then ages; returns whether it still lives.
    bool update(float deltaTime);

    std::string name = "Particle";
    glm::vec3 position;             // world units
    glm::vec3 velocity;             // world units per frame
    float gravityEffect;            // change of velocity.y per second
    float lifeLength;               // age at which it dies, seconds
    float scale;                    // edge length of the square, world units
    float elapsedTime = 0.0f;       // age, seconds
    const Texture* texture;         // atlas, owned by the particle system's owner
    glm::vec2 texOffset1{0.0f};     // atlas offset of the current stage
    glm::vec2 texOffset2{0.0f};     // atlas offset of the next stage
    float blend = 0.0f;             // progress from the current stage towards the next, [0, 1)
    bool alive = true;

private:
    Particle(const Texture& texture, const glm::vec3& position, const glm::vec3& velocity, float gravityEffect,
             float lifeLength, float scale);

    void updateStages();
    glm::vec2 stageOffset(int stage) const;
};

// The per-frame pass: advances every live particle and releases the dead, keeping the others' order.
void updateParticles(float deltaTime);

// What the renderer draws from: this frame's live particles, in list order.
using ParticleSnapshot = std::vector<const Particle*>;
ParticleSnapshot snapshotOfLiveParticles();
