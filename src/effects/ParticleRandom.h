#pragma once

#include <cstdint>

// The one random source of every particle burst: a linear congruential generator that starts at 1
// and is never reseeded, so each run of the game bursts exactly alike.
class ParticleRandom {
public:
    // The next integer in [0, 32767].
    int nextInt();
    // The next value n / 16383.5 - 1, in [-1, 1]; never exactly 0.
    float nextSigned();

    std::uint32_t state = 1;
};

// Shared by all particle systems.
extern ParticleRandom particleRandom;
