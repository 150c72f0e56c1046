#include "audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cassert>

SoundDevice::SoundDevice(SoundOutput output)
{
    if (output == SoundOutput::System) {
        openSystem();
    } else {
        openLoopback();
    }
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
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        failure = "Sound is off: no loopback device";
        return;
    }
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        failure = "Sound is off: no loopback device";
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, loopbackRate, 0};
    context = alcCreateContext(device, attributes);
}

std::int64_t SoundDevice::clock() const
{
    if (!hasClock) {
        return -1;
    }
    ALCint64SOFT nanoseconds = -1;
    alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return nanoseconds;
}

void SoundDevice::render(float* interleaved, int frames) const
{
    assert(open());
    alcRenderSamplesSOFT(device, interleaved, frames);
}
