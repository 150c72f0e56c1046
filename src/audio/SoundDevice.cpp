/*
 * Opens an OpenAL device, the system's or a loopback one, and makes its context current. Where
 * either step fails, `failure` holds the reason, the context stays null and both capability flags
 * stay false.
 */
#include "audio/SoundDevice.h"

#include "platform/SoundExtensions.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cassert>

SoundDevice::SoundDevice(SoundOutput output)
{
    if (output == SoundOutput::System) {
        openSystem();
    } else {
        openLoopback();
    }
    // The open functions explain a missing device themselves; this covers a device that opened but
    // gave no context, which the destructor still closes.
    if (device != nullptr && context == nullptr && failure.empty()) {
        failure = "Sound is off: no audio context";
    }
    if (context == nullptr) {
        return;
    }
    alcMakeContextCurrent(context);
    efx = alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE;
    hasClock = alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE;
}

SoundDevice::~SoundDevice()
{
    // Teardown runs in the reverse order of opening: a context must not be current when destroyed,
    // and a device closes only once its contexts are gone.
    if (context != nullptr) {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
    if (device != nullptr) {
        alcCloseDevice(device);
    }
}

void SoundDevice::openSystem()
{
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        failure = "Sound is off: no audio device";
        return;
    }
    context = alcCreateContext(device, nullptr);
}

void SoundDevice::openLoopback()
{
    device = soundExtensions::openLoopback();
    if (device == nullptr) {
        failure = "Sound is off: no loopback device";
        return;
    }
    context = soundExtensions::createLoopbackContext(device, loopbackRate);
}

std::int64_t SoundDevice::clock() const
{
    if (!hasClock) {
        return -1;
    }
    return soundExtensions::deviceClock(device);
}

void SoundDevice::render(float* interleaved, int frames) const
{
    assert(open());
    soundExtensions::renderLoopback(device, interleaved, frames);
}
