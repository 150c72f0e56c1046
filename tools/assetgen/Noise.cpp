/*
 * Every noise value grows out of one integer hash of a lattice cell: value blends the hashes at a
 * cube's eight corners, fbm stacks layers of value, and the two cellular functions take three
 * hashes per cell as the place of a feature point. None of these keeps state. Random stands apart:
 * it carries a 64-bit state that each draw advances, so its results depend on the order of calls.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace noise {

float hash(glm::ivec3 cell, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(cell.x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(cell.y) * 0xC2B2AE35u;
    h = (h << 17) | (h >> 15);
    h ^= static_cast<uint32_t>(cell.z) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216 and rounding cannot reach 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float value(glm::vec3 p, uint32_t seed)
{
    // Rounding down, not towards zero, keeps the offset in 0 to 1 left of the origin too: -0.3
    // lies in cell -1 at 0.7.
    const glm::vec3 floor = glm::floor(p);
    const glm::ivec3 base(floor);
    const glm::vec3 f = p - floor;
    const glm::vec3 w = f * f * (3.0f - 2.0f * f);
    float corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = hash(base + glm::ivec3(i & 1, (i >> 1) & 1, (i >> 2) & 1), seed);
    }
    const float x00 = glm::mix(corners[0], corners[1], w.x);
    const float x10 = glm::mix(corners[2], corners[3], w.x);
    const float x01 = glm::mix(corners[4], corners[5], w.x);
    const float x11 = glm::mix(corners[6], corners[7], w.x);
    return glm::mix(glm::mix(x00, x10, w.y), glm::mix(x01, x11, w.y), w.z);
}

float fbm(glm::vec3 p, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float amplitude = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * value(p, seed + static_cast<uint32_t>(octave) * 101u);
        total += amplitude;
        // The odd factor keeps the lattices of successive octaves from lining up.
        p = p * 2.03f + glm::vec3(17.1f, 5.3f, 9.7f);
        amplitude *= 0.5f;
    }
    // Dividing by the weights used, 0.875 for three octaves, keeps the result in [0, 1]; at least
    // one octave is needed.
    return sum / total;
}

namespace {

// Squared distances to the nearest and second-nearest feature points around p.
glm::vec2 nearestFeatures(glm::vec3 p, uint32_t seed)
{
    const glm::vec3 floor = glm::floor(p);
    const glm::ivec3 base(floor);
    glm::vec2 nearest(9.0f);
    for (int z = -1; z <= 1; ++z) {
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                const glm::ivec3 cell = base + glm::ivec3(x, y, z);
                // Three successive seeds place one point, so fields meant to be unrelated need
                // seeds at least three apart.
                const glm::vec3 feature = glm::vec3(cell) + glm::vec3(hash(cell, seed), hash(cell, seed + 1u),
                                                                      hash(cell, seed + 2u));
                const glm::vec3 d = feature - p;
                const float distance = glm::dot(d, d);
                if (distance < nearest.x) {
                    nearest = glm::vec2(distance, nearest.x);
                } else if (distance < nearest.y) {
                    nearest.y = distance;
                }
            }
        }
    }
    return nearest;
}

} // namespace

float cellular(glm::vec3 p, uint32_t seed)
{
    return std::sqrt(nearestFeatures(p, seed).x);
}

float cellBorder(glm::vec3 p, uint32_t seed)
{
    const glm::vec2 nearest = nearestFeatures(p, seed);
    return std::sqrt(nearest.y) - std::sqrt(nearest.x);
}

float smoothstep(float edge0, float edge1, float x)
{
    // The edges must differ; with edge0 above edge1 the step falls instead of rising.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace noise

Random::Random(uint64_t seed) : state(seed * 6364136223846793005ull + 1442695040888963407ull)
{
}

uint32_t Random::next()
{
    const uint64_t old = state;
    state = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift of 32 into 0 when the rotation is 0, as shifting a 32-bit value by 32
    // is undefined.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::uniform()
{
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float low, float high)
{
    return low + (high - low) * uniform();
}

glm::vec3 Random::unitVector()
{
    // Rejection sampling keeps the directions uniform over the sphere.
    for (;;) {
        const glm::vec3 v(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        const float length = glm::length(v);
        // About half the tries pass, each costing three draws, so one call advances the sequence
        // by a varying amount.
        if (length > 0.05f && length <= 1.0f) {
            return v / length;
        }
    }
}
