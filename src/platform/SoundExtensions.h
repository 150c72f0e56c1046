#pragma once

#include <AL/alc.h>

#include <cstdint>

// OpenAL Soft's extensions, which the desktop's OpenAL has and the browser's lacks: there the
// device only plays, with no loopback, no clock and no filters (the water does not muffle).
// Each is called only where the device reports the extension (SoundDevice says which).
namespace soundExtensions {

// A device that mixes into the game's memory instead of playing (ALC_SOFT_loopback): stereo float
// samples at `rate` a second. Null where there is none.
ALCdevice* openLoopback();
ALCcontext* createLoopbackContext(ALCdevice* device, int rate);
void renderLoopback(ALCdevice* device, float* interleaved, int frames);

// Nanoseconds the device has played (ALC_SOFT_device_clock).
std::int64_t deviceClock(ALCdevice* device);

// A low-pass filter that lets `highGain` of the highs through (ALC_EXT_EFX); 0 where there is none.
unsigned int makeLowPass(float highGain);
void deleteFilter(unsigned int filter);
// Plays `source` through `filter`, its highs also absorbed with distance by `absorption` (times
// 0.05 dB a unit).
void filterSource(unsigned int source, unsigned int filter, float absorption);

} // namespace soundExtensions
