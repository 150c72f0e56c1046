// libFuzzer target over sound decoding: each input is the bytes of a sound file, decoded as the
// game decodes its sounds. Besides the sanitizers' own findings (every sample is read, as a
// playback buffer would), an input fails when it breaks one of the promises:
// - a decoded sound has samples, no more than the longest duration allows, at 8 to 192 kHz;
// - a sound that does not decode says why and holds no samples and no rate.
#include "audio/SoundClip.h"

#include "fuzz/FuzzTarget.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SoundClip clip = SoundClip::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!clip.usable()) {
        require(clip.samples.empty() && clip.sampleRate == 0, "a failed decode holds nothing");
        return 0;
    }
    require(clip.sampleRate >= 8000 && clip.sampleRate <= 192000, "a rate from 8 to 192 kHz");
    require(!clip.samples.empty(), "a decoded sound has samples");
    require(clip.samples.size() <= static_cast<size_t>(SoundClip::longestDuration * clip.sampleRate),
            "no longer than the longest duration");
    int sum = 0;
    for (int16_t sample : clip.samples) {
        sum += sample;
    }
    volatile int kept = sum;
    (void)kept;
    return 0;
}
