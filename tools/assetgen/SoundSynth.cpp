/*
 * Builds sounds as whole buffers of float samples and processes them. whiteNoise, sweep and struck
 * each return a new signal, while the filter, gain, fade and mixing functions change the caller's
 * signal in place. Curves are read at a time counted from the start of the buffer being worked on,
 * not from where that buffer later lands in a mix. Nothing is kept between calls except the
 * caller's Random, so the order of whiteNoise calls decides which noise each sound gets.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

float timeOf(size_t index)
{
    return static_cast<float>(index) / static_cast<float>(sampleRate);
}

// From 0 at step 0 up to 1 at `steps`, smoothly at both ends.
float raisedCosine(size_t step, size_t steps)
{
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(steps));
}

// The two integrators of the state-variable filter (trapezoidal form).
struct FilterState {
    float band = 0.0f;   // the band-pass integrator
    float low = 0.0f;    // the low-pass integrator
};

// Advances the filter by one sample. The coefficients are worked out anew each time because the
// cutoff may differ from sample to sample; q must not be zero.
float filterStep(FilterState& state, float input, Pass pass, float cutoff, float q)
{
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 19845 Hz.
    const float nyquistSafe = std::min(cutoff, 0.45f * static_cast<float>(sampleRate));
    const float g = std::tan(std::numbers::pi_v<float> * nyquistSafe / static_cast<float>(sampleRate));
    const float k = 1.0f / q;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - state.low;
    const float band = a1 * state.band + a2 * v3;
    const float low = state.low + a2 * state.band + a3 * v3;
    state.band = 2.0f * band - state.band;
    state.low = 2.0f * low - state.low;
    // The raw band output peaks at q times the input; multiplying by 1/q brings the centre back to
    // 1.
    return pass == Pass::Low ? low : k * band;
}

} // namespace

int samplesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate)));
}

Curve constant(float value)
{
    return [value](float) { return value; };
}

Signal whiteNoise(float seconds, Random& random)
{
    Signal signal(static_cast<size_t>(samplesIn(seconds)));
    for (float& sample : signal) {
        sample = random.range(-1.0f, 1.0f);
    }
    return signal;
}

Signal sweep(float seconds, const Curve& frequency, const Curve& amplitude)
{
    Signal signal(static_cast<size_t>(samplesIn(seconds)));
    double phase = 0.0;   // radians; double so that long sweeps keep their pitch
    for (size_t i = 0; i < signal.size(); ++i) {
        const float t = timeOf(i);
        signal[i] = amplitude(t) * static_cast<float>(std::sin(phase));
        // Adding up the phase step by step keeps the wave continuous while the frequency moves;
        // sin(2 * pi * f(t) * t) would give the wrong pitch.
        phase += 2.0 * std::numbers::pi * frequency(t) / sampleRate;
    }
    return signal;
}

float strike(float seconds, float attack, float decay)
{
    // With an attack of 0 this branch is skipped for times from 0 on, so nothing divides by zero.
    // Both branches meet at 1.
    if (seconds < attack) {
        const float rise = seconds / attack;
        return rise * rise * (3.0f - 2.0f * rise);
    }
    return std::exp(-(seconds - attack) / decay);
}

Signal struck(float fundamental, std::span<const Partial> partials, float attack, float seconds)
{
    Signal tone(static_cast<size_t>(samplesIn(seconds)), 0.0f);
    for (const Partial& partial : partials) {
        const Signal sine = sweep(seconds, constant(fundamental * partial.ratio), [&](float t) {
            return partial.amplitude * strike(t, attack, partial.decay);
        });
        mixIn(tone, sine, 0.0f, Ends::OneShot);
    }
    return tone;
}

void filter(Signal& signal, Pass pass, const Curve& cutoff, float q, Ends ends)
{
    FilterState state;
    if (ends == Ends::Looped) {
        // This pass discards its output and keeps only the state, which the second pass starts
        // from.
        for (size_t i = 0; i < signal.size(); ++i) {
            filterStep(state, signal[i], pass, cutoff(timeOf(i)), q);
        }
    }
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] = filterStep(state, signal[i], pass, cutoff(timeOf(i)), q);
    }
}

void shape(Signal& signal, const Curve& gain)
{
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] *= gain(timeOf(i));
    }
}

void mixIn(Signal& mix, const Signal& sound, float startSeconds, Ends ends)
{
    const size_t start = static_cast<size_t>(samplesIn(startSeconds));
    for (size_t i = 0; i < sound.size(); ++i) {
        const size_t target = start + i;
        if (ends == Ends::Looped) {
            // In an 8 s loop of 352800 samples, a sound starting at 7.9 s (sample 348390) has its
            // sample 4410 land on index 0. The mix must not be empty here.
            mix[target % mix.size()] += sound[i];
        } else if (target < mix.size()) {
            mix[target] += sound[i];
        }
    }
}

void fadeEnds(Signal& signal, float fadeInSeconds, float fadeOutSeconds)
{
    // Fades longer than the signal are cut to its length, which keeps the indices in range; the
    // two fades may overlap and then multiply.
    const size_t fadeIn = std::min(static_cast<size_t>(samplesIn(fadeInSeconds)), signal.size());
    const size_t fadeOut = std::min(static_cast<size_t>(samplesIn(fadeOutSeconds)), signal.size());
    for (size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= raisedCosine(i, fadeIn);
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        signal[signal.size() - 1 - i] *= raisedCosine(i, fadeOut);
    }
}

void saturate(Signal& signal, float drive)
{
    for (float& sample : signal) {
        sample = std::tanh(drive * sample);
    }
}

void scale(Signal& signal, float gain)
{
    for (float& sample : signal) {
        sample *= gain;
    }
}

float peak(const Signal& signal)
{
    float loudest = 0.0f;
    for (float sample : signal) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

float rms(const Signal& signal)
{
    // Summed in double, since a float total would lose small squares over hundreds of thousands of
    // samples.
    double sum = 0.0;
    for (float sample : signal) {
        sum += static_cast<double>(sample) * sample;
    }
    return signal.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

} // namespace synth
