// The generated sounds, read back through libsndfile: the format the game places in the world,
// lengths and levels, loops that join without a seam, one-shots that start and end at silence, and
// whether each sounds like what it stands for (where its energy lies, which way a phrase goes).
#include "assetgen/Sounds.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;   // Hz

struct SoundFile {
    SF_INFO info{};
    std::vector<float> samples;   // full scale 1.0
};

// The sounds are written once, for all the tests here, into a scratch directory that goes with the process.
std::filesystem::path soundsDirectory()
{
    static const ScratchDirectory scratch;
    static const bool written = writeSounds(scratch.path());
    EXPECT_TRUE(written) << "writeSounds failed";
    return scratch.path() / "assets/sounds";
}

SoundFile readSound(const std::string& name)
{
    SoundFile sound;
    const std::string path = (soundsDirectory() / name).string();
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sound.info);
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << sf_strerror(nullptr);
        return sound;
    }
    sound.samples.resize(static_cast<size_t>(sound.info.frames * sound.info.channels));
    EXPECT_EQ(sf_readf_float(file, sound.samples.data(), sound.info.frames), sound.info.frames);
    sf_close(file);
    return sound;
}

// The samples from `from` to `to` seconds.
std::vector<float> slice(const std::vector<float>& samples, double from, double to)
{
    const auto first = std::min(samples.size(), static_cast<size_t>(from * rate));
    const auto last = std::min(samples.size(), static_cast<size_t>(to * rate));
    return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last)};
}

double seconds(const std::vector<float>& samples)
{
    return static_cast<double>(samples.size()) / rate;
}

float peak(const std::vector<float>& samples)
{
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

float largestStep(const std::vector<float>& samples)
{
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// Power by frequency, averaged over Hann-windowed blocks; bin k is k * rate / block Hz.
constexpr int block = 2048;

double binFrequency(size_t bin)
{
    return static_cast<double>(bin) * rate / block;
}

std::vector<double> powerSpectrum(const std::vector<float>& samples)
{
    std::vector<double> cosines(block);
    std::vector<double> sines(block);
    std::vector<double> window(block);
    for (int n = 0; n < block; ++n) {
        const double angle = 2.0 * std::numbers::pi * n / block;
        cosines[static_cast<size_t>(n)] = std::cos(angle);
        sines[static_cast<size_t>(n)] = std::sin(angle);
        window[static_cast<size_t>(n)] = 0.5 - 0.5 * std::cos(angle);
    }
    std::vector<double> power(block / 2, 0.0);
    std::vector<double> windowed(block);
    for (size_t start = 0; start + block <= samples.size(); start += block) {
        for (size_t n = 0; n < block; ++n) {
            windowed[n] = samples[start + n] * window[n];
        }
        for (size_t k = 0; k < power.size(); ++k) {
            double re = 0.0;
            double im = 0.0;
            for (size_t n = 0; n < block; ++n) {
                const size_t turn = (k * n) % block;
                re += windowed[n] * cosines[turn];
                im -= windowed[n] * sines[turn];
            }
            power[k] += re * re + im * im;
        }
    }
    return power;
}

double shareBetween(const std::vector<double>& power, double lowHz, double highHz)
{
    double inside = 0.0;
    double total = 0.0;
    for (size_t k = 0; k < power.size(); ++k) {
        total += power[k];
        if (binFrequency(k) >= lowHz && binFrequency(k) < highHz) {
            inside += power[k];
        }
    }
    return inside / total;
}

double dominantFrequency(const std::vector<float>& samples)
{
    const std::vector<double> power = powerSpectrum(samples);
    return binFrequency(static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin()));
}

// --- Format, length and level --------------------------------------------------------------

struct LevelCase {
    const char* file;
    double seconds;          // expected length
    double lengthTolerance;  // seconds
    float highestPeak;       // of the samples, full scale 1.0
    double lowestRms;        // of the whole file
    double highestRms;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.file;
}

class SoundLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SoundLevelTest, IsMono16BitAt44100HzWithItsLengthAndLevel)
{
    const LevelCase& c = GetParam();
    const SoundFile sound = readSound(c.file);
    EXPECT_EQ(sound.info.channels, 1);
    EXPECT_EQ(sound.info.samplerate, rate);
    EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_NEAR(seconds(sound.samples), c.seconds, c.lengthTolerance);
    EXPECT_LE(peak(sound.samples), c.highestPeak);
    EXPECT_GE(rms(sound.samples), c.lowestRms);
    EXPECT_LE(rms(sound.samples), c.highestRms);
}

// The one-shots need no particular loudness, only to be well clear of silence.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundLevelTest, ::testing::Values(
    LevelCase{"ambience.wav", 8.0, 0.0, 0.5f, 0.08, 0.12},
    LevelCase{"swim.wav", 2.0, 0.0, 0.5f, 0.06, 0.1},
    LevelCase{"boost.wav", 0.8, 0.15, 0.6f, 0.02, 1.0},
    LevelCase{"chime.wav", 1.2, 0.2, 0.5f, 0.02, 1.0},
    LevelCase{"explosion.wav", 2.5, 0.3, 0.27f, 0.02, 1.0},
    LevelCase{"win.wav", 2.0, 0.3, 0.5f, 0.02, 1.0},
    LevelCase{"lose.wav", 2.0, 0.3, 0.5f, 0.02, 1.0},
    LevelCase{"tick.wav", 0.04, 0.02, 0.2f, 0.01, 1.0},
    LevelCase{"click.wav", 0.1, 0.02, 0.35f, 0.02, 1.0}));

// --- Ends ----------------------------------------------------------------------------------

class LoopTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LoopTest, EndJoinsTheStartWithoutASeam)
{
    const std::vector<float> samples = readSound(GetParam()).samples;
    ASSERT_GT(samples.size(), static_cast<size_t>(rate));
    // Played over and over, the last sample is followed by the first: that step must be no larger
    // than the steps the sound takes on either side of the join (a bubble may ring across it).
    const double end = seconds(samples);
    const float stepsAround =
        std::max(largestStep(slice(samples, end - 0.01, end)), largestStep(slice(samples, 0.0, 0.01)));
    EXPECT_LE(std::abs(samples.front() - samples.back()), stepsAround);
    // Nor does the level jump across the join.
    const double before = rms(slice(samples, end - 0.05, end));
    const double after = rms(slice(samples, 0.0, 0.05));
    EXPECT_GT(after / before, 1.0 / 1.5);
    EXPECT_LT(after / before, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Sounds, LoopTest, ::testing::Values("ambience.wav", "swim.wav"));

struct OneShotCase {
    const char* file;
    double tail;   // seconds at its end that are near silence
};

void PrintTo(const OneShotCase& c, std::ostream* os)
{
    *os << c.file;
}

class OneShotTest : public ::testing::TestWithParam<OneShotCase> {};

TEST_P(OneShotTest, StartsAndEndsAtSilence)
{
    const OneShotCase& c = GetParam();
    const std::vector<float> samples = readSound(c.file).samples;
    ASSERT_GT(seconds(samples), 2.0 * c.tail);
    EXPECT_LE(std::abs(samples.front()), 0.002f);
    EXPECT_LE(std::abs(samples.back()), 0.002f);
    // Faded in and out rather than cut: the first half millisecond and the tail are near silence.
    const double end = seconds(samples);
    EXPECT_LE(peak(slice(samples, 0.0, 0.0005)), 0.1f * peak(samples));
    EXPECT_LE(peak(slice(samples, end - c.tail, end)), 0.1f * peak(samples));
}

// The menu's sounds last tens of milliseconds: a few of them fade out.
INSTANTIATE_TEST_SUITE_P(Sounds, OneShotTest, ::testing::Values(
    OneShotCase{"boost.wav", 0.02}, OneShotCase{"chime.wav", 0.02}, OneShotCase{"explosion.wav", 0.02},
    OneShotCase{"win.wav", 0.02}, OneShotCase{"lose.wav", 0.02}, OneShotCase{"tick.wav", 0.005},
    OneShotCase{"click.wav", 0.01}));

// --- Character -----------------------------------------------------------------------------

TEST(SoundCharacterTest, ChimeIsBrightAndExplosionIsDeep)
{
    EXPECT_GT(shareBetween(powerSpectrum(readSound("chime.wav").samples), 1000.0, rate), 0.9);
    EXPECT_GT(shareBetween(powerSpectrum(readSound("explosion.wav").samples), 0.0, 200.0), 0.8);
}

TEST(SoundCharacterTest, ExplosionOpensClearlyLouderThanTheAmbience)
{
    const double opening = rms(slice(readSound("explosion.wav").samples, 0.0, 0.3));
    EXPECT_GE(opening, 0.09);
    EXPECT_GT(opening, rms(readSound("ambience.wav").samples));
}

// Moving through the menu ticks softly; choosing an item sounds fuller: longer, louder, lower.
TEST(SoundCharacterTest, TheMenusTickIsShorterSofterAndHigherThanItsClick)
{
    const std::vector<float> tick = readSound("tick.wav").samples;
    const std::vector<float> click = readSound("click.wav").samples;
    EXPECT_LT(seconds(tick), seconds(click));
    EXPECT_LT(peak(tick), 0.75f * peak(click));
    const auto energy = [](const std::vector<float>& samples) { return rms(samples) * rms(samples) * seconds(samples); };
    EXPECT_LT(energy(tick), 0.5 * energy(click));
    // The frequency of a sine whose steps from sample to sample are as large against its level.
    const auto roughPitch = [](const std::vector<float>& samples) {
        double steps = 0.0;
        for (size_t i = 1; i < samples.size(); ++i) {
            steps += static_cast<double>(samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
        }
        const double brightness = std::sqrt(steps / static_cast<double>(samples.size()));
        return brightness / rms(samples) * rate / (2.0 * std::numbers::pi);
    };
    EXPECT_GT(roughPitch(tick), 1.5 * roughPitch(click)) << "Hz";
}

struct PhraseCase {
    const char* file;
    double pitchRatio;   // least ratio of the last quarter's main pitch to the first quarter's (below 1: at most)
};

void PrintTo(const PhraseCase& c, std::ostream* os)
{
    *os << c.file;
}

class PhraseTest : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhraseTest, MovesFromItsFirstNotesToItsLastByAtLeastAThird)
{
    const PhraseCase& c = GetParam();
    const std::vector<float> samples = readSound(c.file).samples;
    const double quarter = seconds(samples) / 4.0;
    const double first = dominantFrequency(slice(samples, 0.0, quarter));
    const double last = dominantFrequency(slice(samples, 3.0 * quarter, 4.0 * quarter));
    if (c.pitchRatio > 1.0) {
        EXPECT_GE(last / first, c.pitchRatio) << first << " Hz to " << last << " Hz";
    } else {
        EXPECT_LE(last / first, c.pitchRatio) << first << " Hz to " << last << " Hz";
    }
}

// A minor third is a ratio of 1.19: winning climbs by more, losing falls by more.
INSTANTIATE_TEST_SUITE_P(Sounds, PhraseTest, ::testing::Values(PhraseCase{"win.wav", 1.19},
                                                               PhraseCase{"lose.wav", 1.0 / 1.19}));

} // namespace
