/*
 * Measures and cuts interleaved stereo sound and matches one recording against another. Times and
 * lags count frames first and are doubled into sample indexes, so a cut or shift keeps left and
 * right in place. The measures build on each other: overall level on the two channels, rough pitch
 * on brightness and level, and both searches on the correlation at one lag. Cuts and mixes return
 * new sounds and leave their sources alone.
 */
#include "support/Stereo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Stereo::rms(int channel) const
{
    double sum = 0.0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2) {
        sum += samples[i] * samples[i];
    }
    return frames() == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(frames()));
}

double Stereo::rms() const
{
    // Averages the powers, not the levels: one channel at 1 and the other silent give 0.71, not
    // 0.5.
    return std::sqrt((rms(0) * rms(0) + rms(1) * rms(1)) / 2.0);
}

double Stereo::roughPitch() const
{
    // A low sine steps by about 2 pi f / rate times its level per frame, which is solved here for
    // f.
    return brightness() / rms() * rate / (2.0 * std::numbers::pi);
}

double Stereo::brightness() const
{
    double sum = 0.0;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        // Two samples back is the same channel one frame earlier.
        const double step = samples[i] - samples[i - 2];
        sum += step * step;
    }
    return frames() < 2 ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size() - 2));
}

float Stereo::peak() const
{
    float largest = 0.0f;
    for (float sample : samples) {
        largest = std::max(largest, std::abs(sample));
    }
    return largest;
}

double Stereo::firstSound() const
{
    const auto found = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    // All silence gives the whole length, as the search then stops at the end.
    return static_cast<double>((found - samples.begin()) / 2) / rate;
}

Stereo Stereo::first(double seconds) const
{
    const std::size_t end = std::min(samples.size(), 2 * static_cast<std::size_t>(seconds * rate));
    return {std::vector<float>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(end))};
}

Stereo Stereo::from(double seconds) const
{
    const std::size_t first = std::min(samples.size(), 2 * static_cast<std::size_t>(seconds * rate));
    return {std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end())};
}

Stereo Stereo::minus(const Stereo& other) const
{
    return plus(other, -1.0f);
}

Stereo Stereo::plus(const Stereo& other, float gain) const
{
    Stereo sum{samples};
    for (std::size_t i = 0; i < std::min(samples.size(), other.samples.size()); ++i) {
        sum.samples[i] += gain * other.samples[i];
    }
    return sum;
}

double correlation(const Stereo& a, const Stereo& b, std::size_t lag)
{
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < a.samples.size() && 2 * lag + i < b.samples.size(); ++i) {
        const double bi = b.samples[2 * lag + i];
        ab += a.samples[i] * bi;
        aa += a.samples[i] * a.samples[i];
        bb += bi * bi;
    }
    return aa == 0.0 || bb == 0.0 ? 0.0 : ab / std::sqrt(aa * bb);
}

std::size_t placeIn(const Stereo& part, const Stereo& whole)
{
    std::size_t best = 0;
    double bestMatch = -1.0;
    for (std::size_t lag = 0; lag + part.frames() <= whole.frames(); ++lag) {
        const double match = correlation(part, whole, lag);
        // Strictly greater, so the earliest of equal matches wins.
        if (match > bestMatch) {
            best = lag;
            bestMatch = match;
        }
    }
    return best;
}

double bestCorrelation(const Stereo& a, const Stereo& b, double seconds)
{
    // Starting at 0 means that a sound matching only upside down scores 0.
    double best = 0.0;
    for (std::size_t lag = 0; lag < static_cast<std::size_t>(seconds * Stereo::rate); lag += 2) {
        best = std::max(best, correlation(a, b, lag));
    }
    return best;
}

double levelAt(const Stereo& heard, const Stereo& reference, std::size_t frame, std::size_t lag)
{
    constexpr std::size_t tail = 32;  // frames
    double heardTimesReference = 0.0;
    double referenceSquared = 0.0;
    // Needs `frame` to be at least `tail`, and `reference` to reach frame lag + frame.
    for (std::size_t i = 2 * (frame - tail); i < 2 * frame; ++i) {
        const double r = reference.samples[2 * lag + i];
        heardTimesReference += heard.samples[i] * r;
        referenceSquared += r * r;
    }
    return heardTimesReference / referenceSquared;
}
