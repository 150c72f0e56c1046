#pragma once

#include "Noise.h"

#include <functional>
#include <span>
#include <vector>

// Building blocks for the generated sounds. A signal is mono, at full scale 1.0; every random
// value comes from the caller's seeded Random, so a sound comes out the same on every run.
namespace synth {

constexpr int sampleRate = 44100;                      // Hz, the rate of every sound file
using Signal = std::vector<float>;
using Curve = std::function<float(float seconds)>;     // a setting that moves over the sound's time

// How a signal's ends meet: a one-shot starts from silence and runs out; a loop's end runs on into
// its own start, so playing it over and over leaves no seam.
enum class Ends { OneShot, Looped };

int samplesIn(float seconds);
Curve constant(float value);

// Uniform white noise in [-1, 1).
Signal whiteNoise(float seconds, Random& random);

// A sine from phase 0 whose frequency (Hz) and amplitude follow the curves.
Signal sweep(float seconds, const Curve& frequency, const Curve& amplitude);

// One sine component of a struck tone, as a multiple of its fundamental.
struct Partial {
    float ratio;       // frequency over the fundamental
    float amplitude;   // at the end of the attack
    float decay;       // seconds for the partial to fall to 1/e
};

// A struck tone (bell, mallet): the partials, each rising over `attack` seconds and decaying on its own.
Signal struck(float fundamental, std::span<const Partial> partials, float attack, float seconds);

// Rises smoothly over `attack` seconds to 1, then decays exponentially with time constant `decay`.
float strike(float seconds, float attack, float decay);

// A resonant two-pole filter in state-variable form, which stays stable while its cutoff (Hz)
// moves. The band pass has unit gain at its centre. On a loop the filter first runs once through
// the signal, so that it enters the start with the state the end leaves it in.
enum class Pass { Low, Band };
void filter(Signal& signal, Pass pass, const Curve& cutoff, float q, Ends ends);

// Multiplies each sample by the curve at its time.
void shape(Signal& signal, const Curve& gain);

// Adds `sound` into `mix` from `startSeconds` on; on a loop what runs past the end wraps round to
// the start, on a one-shot it is cut off.
void mixIn(Signal& mix, const Signal& sound, float startSeconds, Ends ends);

// Raised-cosine fades at both ends, so that a one-shot starts and stops at silence without a click.
void fadeEnds(Signal& signal, float fadeInSeconds, float fadeOutSeconds);

// Soft saturation (tanh): rounds the loudest peaks off, raising the body of a sound against its peak.
void saturate(Signal& signal, float drive);

void scale(Signal& signal, float gain);
float peak(const Signal& signal);
float rms(const Signal& signal);

} // namespace synth
