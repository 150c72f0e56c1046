#include "audio/SoundClip.h"

#include "save/RegularFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <new>

namespace {

// libsndfile reads the bytes through these, so a sound comes from memory like the other assets:
// read whole from a regular file first, never from a pipe or a device.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* file)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* file)
{
    auto& memory = *static_cast<MemoryFile*>(file);
    const sf_count_t size = memoryLength(file);
    const sf_count_t base = whence == SEEK_CUR ? memory.position : whence == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base) {
        return -1;
    }
    memory.position = base + offset;
    return memory.position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* file)
{
    auto& memory = *static_cast<MemoryFile*>(file);
    const sf_count_t available = memoryLength(file) - memory.position;
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    std::copy_n(memory.bytes.data() + memory.position, taken, static_cast<char*>(destination));
    memory.position += taken;
    return taken;
}

sf_count_t memoryWrite(const void* /*source*/, sf_count_t /*count*/, void* /*file*/)
{
    return 0;
}

sf_count_t memoryTell(void* file)
{
    return static_cast<MemoryFile*>(file)->position;
}

// Reads every frame, mixing the channels down; the frame count in the header is not trusted.
std::string readMono(SNDFILE* sound, const SF_INFO& info, std::vector<int16_t>& samples)
{
    const auto longest = static_cast<std::size_t>(SoundClip::longestDuration * info.samplerate);
    std::array<float, 4096> block{};
    const sf_count_t framesPerBlock = static_cast<sf_count_t>(block.size()) / info.channels;
    for (;;) {
        const sf_count_t frames = sf_readf_float(sound, block.data(), framesPerBlock);
        if (frames <= 0) {
            break;
        }
        if (samples.size() + static_cast<std::size_t>(frames) > longest) {
            return "Longer than " + std::to_string(static_cast<int>(SoundClip::longestDuration)) + " seconds";
        }
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            float sum = 0.0f;
            for (int channel = 0; channel < info.channels; ++channel) {
                sum += block[static_cast<std::size_t>(frame * info.channels + channel)];
            }
            const float mono = std::clamp(sum / static_cast<float>(info.channels), -1.0f, 1.0f);
            samples.push_back(static_cast<int16_t>(std::lround(mono * 32767.0f)));
        }
    }
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        return sf_strerror(sound);
    }
    return samples.empty() ? "No samples" : "";
}

} // namespace

SoundClip SoundClip::decode(std::string_view bytes)
{
    SoundClip clip;
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (sound == nullptr) {
        clip.failure = sf_strerror(nullptr);
        return clip;
    }
    // 8 kHz to 192 kHz covers every rate a playback device takes.
    if (info.channels < 1 || info.samplerate < 8000 || info.samplerate > 192000) {
        clip.failure = "Unsupported channel count or sample rate";
    } else {
        clip.sampleRate = info.samplerate;
        // A sound is one of many things start-up makes: short of memory, it stays silent and the
        // game goes on, as it does for a model.
        try {
            clip.failure = readMono(sound, info, clip.samples);
        } catch (const std::bad_alloc&) {
            clip.failure = "Out of memory";
        }
    }
    sf_close(sound);
    if (!clip.usable()) {
        clip.samples.clear();
        clip.sampleRate = 0;
    }
    return clip;
}

SoundClip SoundClip::load(const std::string& path)
{
    const RegularFile file = readRegularFile(path, largestFile);
    SoundClip clip;
    if (file.wasRead()) {
        clip = decode(file.bytes);
    } else {
        clip.failure = file.found == RegularFile::Found::Absent ? "No such file"
                                                                : "Not a regular file of at most 64 MiB that can be read";
    }
    if (!clip.usable()) {
        reportFailure(path, clip.failure);
    }
    return clip;
}

void SoundClip::reportFailure(const std::string& path, const std::string& reason)
{
    std::cout << "ERROR: Failed to load sound '" << path << "': " << reason << std::endl;
}
