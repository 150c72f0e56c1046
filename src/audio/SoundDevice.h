#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <string>

// Where the game's sound goes: the system's default output, or a loopback device that mixes only
// when asked to and hands the samples over (programs that run the game inside themselves listen
// to it that way, repeatably and with no sound card).
enum class SoundOutput { System, Loopback };

// The one audio device and its context, current for the whole run; closed when destroyed.
class SoundDevice {
public:
    explicit SoundDevice(SoundOutput output);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool open() const { return context != nullptr; }
    // Loopback only: mixes the next `frames` stereo frames into `interleaved` (left, right, ...).
    void render(float* interleaved, int frames) const;
    // Nanoseconds of sound the device has mixed so far; -1 where the device cannot tell.
    std::int64_t clock() const;

    std::string failure;   // why the device is not open, as the player reads it; empty when open
    bool efx = false;      // the device filters (a low-pass for the water) and absorbs with distance
    bool hasClock = false; // the device tells how much it has mixed

    static constexpr int loopbackRate = 44100;  // Hz

private:
    void openSystem();
    void openLoopback();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};
