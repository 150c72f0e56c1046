/*
 * Converts float samples to 16-bit integers and hands them to libsndfile in a single write.
 */
#include "WavWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::vector<int16_t> quantise(const std::vector<float>& samples)
{
    std::vector<int16_t> quantised;
    quantised.reserve(samples.size());
    for (float sample : samples) {
        // Scaling by 32767 on both sides keeps the result within int16_t: -1.0 becomes -32767, and
        // 0.5 becomes 16383.5, rounded to 16384.
        quantised.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return quantised;
}

} // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    const std::vector<int16_t> quantised = quantise(samples);
    const auto count = static_cast<sf_count_t>(quantised.size());
    const bool written = sf_write_short(file, quantised.data(), count) == count;
    // sf_close comes first so that the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}
