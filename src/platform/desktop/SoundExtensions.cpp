/*
 * Wraps the OpenAL Soft loopback, device clock and EFX filter calls. openLoopback comes first: its
 * device goes to createLoopbackContext and then renderLoopback.
 */
#include "platform/SoundExtensions.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace soundExtensions {

ALCdevice* openLoopback()
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return nullptr;
    }
    return alcLoopbackOpenDeviceSOFT(nullptr);
}

ALCcontext* createLoopbackContext(ALCdevice* device, int rate)
{
    // Pairs of name and value, ended by the 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, 0};
    return alcCreateContext(device, attributes);
}

void renderLoopback(ALCdevice* device, float* interleaved, int frames)
{
    // Stereo floats: 512 frames fill 1024 elements, which the buffer must hold.
    alcRenderSamplesSOFT(device, interleaved, frames);
}

std::int64_t deviceClock(ALCdevice* device)
{
    // Stays -1 if the query writes nothing.
    ALCint64SOFT nanoseconds = -1;
    alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return nanoseconds;
}

unsigned int makeLowPass(float highGain)
{
    ALuint filter = 0;
    alGenFilters(1, &filter);
    alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alFilterf(filter, AL_LOWPASS_GAIN, 1.0f);
    alFilterf(filter, AL_LOWPASS_GAINHF, highGain);
    return filter;
}

void deleteFilter(unsigned int filter)
{
    alDeleteFilters(1, &filter);
}

void filterSource(unsigned int source, unsigned int filter, float absorption)
{
    // The source takes a copy of the filter's settings, so later changes to the filter need
    // another call here; filter 0 removes it.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    alSourcef(source, AL_AIR_ABSORPTION_FACTOR, absorption);
}

} // namespace soundExtensions
