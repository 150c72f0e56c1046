/*
 * Encodes a known sine with libsndfile in a scratch directory, decodes the resulting bytes with
 * SoundClip and compares the samples with the same sine computed afresh. writeSound makes the
 * intact, truncated and frameless inputs, and expectedMono repeats its formula with the mix to
 * mono added, so the two must change together. The format and broken-file suites each run one body
 * over a table of cases. The remaining tests cut a file short or go through SoundClip::load, whose
 * printed output they capture.
 */
#include "audio/SoundClip.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

// Sound files decoded for playback: every format libsndfile writes comes out as mono 16-bit
// samples at the file's own rate, and every broken file says why, without samples.

namespace {

struct Written {
    // A libsndfile container ORed with a sample encoding, such as SF_FORMAT_WAV |
    // SF_FORMAT_PCM_16.
    int format;
    int channels;
    int sampleRate;
};

// A file of `frames` frames written by libsndfile: channel c of frame i holds 0.5 * sin(i / 20)
// scaled by 1 / (c + 1), so mixing down has something to average.
std::string writeSound(const ScratchDirectory& scratch, const std::string& name, const Written& written,
                       int frames = 4410)
{
    const std::filesystem::path path = scratch.path() / name;
    SF_INFO info{};
    info.format = written.format;
    info.channels = written.channels;
    info.samplerate = written.sampleRate;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < written.channels; ++c) {
            interleaved.push_back(0.5f * std::sin(static_cast<float>(i) / 20.0f) / static_cast<float>(c + 1));
        }
    }
    // Counts frames, not single floats: the buffer holds frames * channels values. With 0 frames
    // the file has a header and no sound.
    sf_writef_float(file, interleaved.data(), frames);
    // Closing completes the header and flushes the encoder, so it has to come before the file is
    // read back.
    sf_close(file);
    return readFile(path.string());
}

// The plain average of the channels writeSound produces. For two channels that is (0.5 + 0.25) / 2
// = 0.375 times the sine.
float expectedMono(int i, int channels)
{
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) {
        sum += 0.5f * std::sin(static_cast<float>(i) / 20.0f) / static_cast<float>(c + 1);
    }
    return sum / static_cast<float>(channels);
}

struct FormatCase {
    const char* name;
    Written written;
    float tolerance;  // of a sample against the signal written, full scale 1
};

class SoundClipFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SoundClipFormatTest, DecodesToMonoAtTheFilesRate)
{
    const FormatCase& format = GetParam();
    ScratchDirectory scratch;
    const SoundClip clip = SoundClip::decode(writeSound(scratch, "sound", format.written));
    ASSERT_TRUE(clip.usable()) << clip.failure;
    EXPECT_EQ(clip.sampleRate, format.written.sampleRate);
    // Stops the test on a mismatch, because the loop below indexes this many samples. The count is
    // writeSound's default and is the same for every rate, since decoding must not resample.
    ASSERT_EQ(clip.samples.size(), 4410u);
    float worst = 0.0f;
    for (int i = 0; i < 4410; ++i) {
        const float decoded = static_cast<float>(clip.samples[static_cast<size_t>(i)]) / 32767.0f;
        worst = std::max(worst, std::abs(decoded - expectedMono(i, format.written.channels)));
    }
    EXPECT_LT(worst, format.tolerance);
}

// Tolerances follow the encoding: 8-bit samples step by 1/128, about 0.008, hence 0.01, and lossy
// Vorbis gets 0.05. 16-bit steps are far below 0.001.
INSTANTIATE_TEST_SUITE_P(
    Formats, SoundClipFormatTest,
    ::testing::Values(FormatCase{"Wav16Mono", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100}, 0.001f},
                      FormatCase{"WavFloatStereo", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000}, 0.001f},
                      FormatCase{"Wav8BitMono", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 22050}, 0.01f},
                      FormatCase{"FlacSixChannels", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 6, 44100}, 0.001f},
                      FormatCase{"OggVorbisStereo", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100}, 0.05f}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

struct BrokenCase {
    const char* name;
    std::string bytes;
};

class SoundClipBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SoundClipBrokenTest, SaysWhyAndHoldsNoSamples)
{
    const SoundClip clip = SoundClip::decode(GetParam().bytes);
    EXPECT_FALSE(clip.usable());
    EXPECT_TRUE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, 0);
}

// Each case carries the file's bytes, not its path, so nothing depends on the scratch directory
// after the return.
std::vector<BrokenCase> brokenCases()
{
    ScratchDirectory scratch;
    const std::string wav = writeSound(scratch, "a.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100});
    // Intact except for its rate, so only the rate can get it refused.
    const std::string lowRate = writeSound(scratch, "b.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 4000});
    const std::string noFrames = writeSound(scratch, "c.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100}, 0);
    // Twenty bytes of a WAV end just after the format chunk's name and size, before any of its
    // fields.
    return {{"Empty", ""},
            {"NotASound", "this is no sound at all, just words in a file"},
            {"HeaderOnly", wav.substr(0, 20)},
            {"RateBelowEightKilohertz", lowRate},
            {"NoFrames", noFrames}};
}

INSTANTIATE_TEST_SUITE_P(Files, SoundClipBrokenTest, ::testing::ValuesIn(brokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(SoundClipTest, TruncatedFileGivesTheSamplesThatAreThere)
{
    ScratchDirectory scratch;
    const std::string wav = writeSound(scratch, "a.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100});
    // A 44-byte header and 2000 mono samples of 2 bytes, 4044 bytes in all, while the header still
    // announces 4410 frames.
    const SoundClip clip = SoundClip::decode(wav.substr(0, 44 + 2000 * 2));
    ASSERT_TRUE(clip.usable()) << clip.failure;
    EXPECT_EQ(clip.samples.size(), 2000u);
}

TEST(SoundClipTest, LoadNamesTheFileThatFailsOnce)
{
    ScratchDirectory scratch;
    const std::string garbage = scratch.write("garbage.wav", "not a sound");
    std::filesystem::create_directory(scratch.path() / "folder.wav");
    const struct {
        std::string path;
        // The start of the expected reason; empty accepts any wording after the path.
        std::string reason;
    } cases[] = {{(scratch.path() / "missing.wav").string(), "No such file"},
                 {garbage, ""},
                 {(scratch.path() / "folder.wav").string(), "Not a regular file"}};
    for (const auto& failing : cases) {
        // A fresh capture for each case, so the newline count below covers a single load.
        StdoutCapture capture;
        const SoundClip clip = SoundClip::load(failing.path);
        EXPECT_FALSE(clip.usable());
        const std::string line = "ERROR: Failed to load sound '" + failing.path + "': " + failing.reason;
        const std::string printed = capture.text();
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(printed.rfind(line, 0), 0u) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
}

TEST(SoundClipTest, LoadReadsAGoodFileSilently)
{
    ScratchDirectory scratch;
    // The returned bytes are not needed here; load reads the file left on disk.
    writeSound(scratch, "good.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100});
    StdoutCapture capture;
    const SoundClip clip = SoundClip::load((scratch.path() / "good.wav").string());
    EXPECT_TRUE(clip.usable());
    EXPECT_EQ(clip.samples.size(), 4410u);
    EXPECT_EQ(capture.text(), "");
}

} // namespace
