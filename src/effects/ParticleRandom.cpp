/*
 * Each draw steps the state modulo 2^32 and returns bits 16 to 30; from state 1 the first is 41.
 */
#include "effects/ParticleRandom.h"

ParticleRandom particleRandom;

int ParticleRandom::nextInt()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

float ParticleRandom::nextSigned()
{
    return static_cast<float>(nextInt()) / 16383.5f - 1.0f;
}
