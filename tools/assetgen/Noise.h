#pragma once

#include <glm/glm.hpp>

#include <cstdint>

// Deterministic procedural noise: every value depends only on its arguments, so the generator
// writes the same bytes on every run.
namespace noise {

// Integer hash of a lattice point with a seed, mapped to [0, 1).
float hash(glm::ivec3 cell, uint32_t seed);

// Smoothly interpolated lattice noise in [0, 1].
float value(glm::vec3 p, uint32_t seed);

// Sum of `octaves` value-noise layers, each twice as fine and half as strong; in [0, 1].
float fbm(glm::vec3 p, int octaves, uint32_t seed);

// Distance to the nearest of one jittered feature point per unit cell (cellular noise), about [0, 1].
float cellular(glm::vec3 p, uint32_t seed);

// The gap between the distances to the nearest and the second-nearest feature point: near 0 on
// the borders between cells, so it draws a net of lines.
float cellBorder(glm::vec3 p, uint32_t seed);

// Hermite step as in GLSL.
float smoothstep(float edge0, float edge1, float x);

} // namespace noise

// A small seeded random sequence (PCG32) for placing blades, branches and spikes.
class Random {
public:
    explicit Random(uint64_t seed);

    uint32_t next();
    float uniform();                       // [0, 1)
    float range(float low, float high);    // [low, high)
    glm::vec3 unitVector();

private:
    uint64_t state;
};
