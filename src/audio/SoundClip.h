#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sound decoded whole to mono 16-bit samples, ready for a playback buffer. Any format libsndfile
// reads will do (WAV, FLAC, Ogg Vorbis...); more channels are mixed down to one, because only a
// mono sound can be placed in the world.
class SoundClip {
public:
    // Decodes a sound file held in memory; on failure `failure` says why and there are no samples.
    static SoundClip decode(std::string_view bytes);
    // Reads and decodes the file at `path`; a failure prints one line naming the file.
    static SoundClip load(const std::string& path);
    // The line a failure to load the sound at `path` prints, for failures found later on.
    static void reportFailure(const std::string& path, const std::string& reason);

    bool usable() const { return failure.empty(); }

    std::vector<int16_t> samples;  // mono, full scale ±32767
    int sampleRate = 0;            // Hz
    std::string failure;           // empty once decoded

    static constexpr std::size_t largestFile = 64u << 20;   // bytes; a sound file is far smaller
    static constexpr double longestDuration = 600.0;        // seconds decoded at most
};
