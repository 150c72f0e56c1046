#pragma once

#include "audio/SoundDevice.h"

#include <cstddef>
#include <vector>

// Sound as a loopback device mixes it: interleaved stereo at its rate, left first, full scale 1.
struct Stereo {
    static constexpr int rate = SoundDevice::loopbackRate;  // frames per second

    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / 2; }
    double rms(int channel) const;
    double rms() const;
    // The frequency of a sine as bright as this, Hz: a rough pitch of a tone with few overtones.
    double roughPitch() const;
    // RMS of the step from one sample to the next: high frequencies count, a low rumble hardly does.
    double brightness() const;
    float peak() const;
    // Seconds to the first sample that is not silence.
    double firstSound() const;
    // The first `seconds` of it, what follows `seconds`, and what lies between.
    Stereo first(double seconds) const;
    Stereo from(double seconds) const;
    Stereo between(double from, double to) const { return this->from(from).first(to - from); }
    // What is left of this with `other`, heard over the same time, taken out.
    Stereo minus(const Stereo& other) const;
    // This with `other`, heard over the same time, added at `gain`.
    Stereo plus(const Stereo& other, float gain) const;
};

// Normalised correlation of `a` with `b` from its frame `lag` on: 1 when they are the same sound.
double correlation(const Stereo& a, const Stereo& b, std::size_t lag);
// The frame of `whole` where `part` lies, as well as it matches anywhere.
std::size_t placeIn(const Stereo& part, const Stereo& whole);
// The best correlation of `a` with `b` shifted by up to `seconds`.
double bestCorrelation(const Stereo& a, const Stereo& b, double seconds);
// The level the game set for the block of `heard` that ends at `frame`: its gain against the
// same sound heard at full level in `reference` from frame `lag` on. The device glides into a new
// level over the block after the update that set it; the block's last frames are at that level.
double levelAt(const Stereo& heard, const Stereo& reference, std::size_t frame, std::size_t lag = 0);
