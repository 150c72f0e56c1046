#include "Sounds.h"

#include "SoundSynth.h"
#include "WavWriter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <system_error>

using namespace synth;

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

void setPeak(Signal& signal, float target)
{
    scale(signal, target / peak(signal));
}

void setRms(Signal& signal, float target)
{
    scale(signal, target / rms(signal));
}

// A bubble's bloop: a sine that rises in pitch as it dies away, the way a bubble rings as it
// breaks free.
Signal bubble(float pitch, float seconds, float loudness)
{
    Signal bloop = sweep(seconds, [=](float t) { return pitch * (1.0f + 0.9f * t / seconds); },
                         [=](float t) { return loudness * strike(t, 0.003f, 0.3f * seconds); });
    fadeEnds(bloop, 0.0f, 0.3f * seconds);
    return bloop;
}

struct BubbleKind {
    float lowPitch;     // Hz
    float highPitch;    // Hz
    float shortest;     // seconds one bloop lasts
    float longest;
    int mostInCluster;  // bubbles that rise together, one after another
};

// Clusters of bubbles at random times, pitches and sizes into a loop, wrapping round its end; each
// cluster climbs a little in pitch.
void scatterBubbles(Signal& loop, int clusters, const BubbleKind& kind, Random& random)
{
    const float length = static_cast<float>(loop.size()) / static_cast<float>(sampleRate);
    for (int cluster = 0; cluster < clusters; ++cluster) {
        float start = random.range(0.0f, length);
        float pitch = random.range(kind.lowPitch, kind.highPitch);
        const int count = 1 + static_cast<int>(random.next() % static_cast<uint32_t>(kind.mostInCluster));
        for (int i = 0; i < count; ++i) {
            const float seconds = random.range(kind.shortest, kind.longest);
            mixIn(loop, bubble(pitch, seconds, random.range(0.4f, 1.0f)), start, Ends::Looped);
            start += random.range(0.04f, 0.16f);
            pitch *= random.range(1.0f, 1.15f);
        }
    }
}

// The bed under everything: a deep rumble that swells and settles, with bubbles drifting up.
// Both the noise and the swell are periodic over the loop and the bubbles wrap round its end.
Signal ambience(Random& random)
{
    constexpr float length = 8.0f;
    Signal rumble = whiteNoise(length, random);
    filter(rumble, Pass::Low, constant(120.0f), 0.7f, Ends::Looped);
    filter(rumble, Pass::Low, constant(180.0f), 0.7f, Ends::Looped);
    shape(rumble, [](float t) {
        return 0.75f + 0.17f * std::sin(twoPi * t / length) + 0.08f * std::sin(3.0f * twoPi * t / length + 1.0f);
    });
    setRms(rumble, 0.095f);
    Signal bubbles(rumble.size(), 0.0f);
    scatterBubbles(bubbles, 9, {280.0f, 900.0f, 0.05f, 0.14f, 4}, random);
    setPeak(bubbles, 0.16f);
    mixIn(rumble, bubbles, 0.0f, Ends::Looped);
    return rumble;
}

// Where each of the swim loop's fin strokes starts and how hard it is.
struct Stroke {
    float start;      // seconds into the loop
    float strength;   // relative loudness, near 1 on the stronger side
};

// One stroke's swell: quick to rise, slower to fall, and smooth at both ends.
float strokeSwell(float sinceStart)
{
    constexpr float duration = 0.4f;   // seconds
    if (sinceStart >= duration) {
        return 0.0f;
    }
    const float s = std::sin(std::numbers::pi_v<float> * std::sqrt(sinceStart / duration));
    return s * s;
}

// The fish's swimming: four fin swishes a loop, alternating side to side, and small bubbles. The
// loop's end falls in the lull between two strokes.
Signal swim(Random& random)
{
    constexpr float length = 2.0f;
    std::array<Stroke, 4> strokes{};
    for (size_t i = 0; i < strokes.size(); ++i) {
        const float side = i % 2 == 0 ? 1.0f : 0.75f;
        strokes[i] = {0.05f + 0.5f * static_cast<float>(i) + random.range(-0.02f, 0.02f),
                      side * random.range(0.9f, 1.0f)};
    }
    // Measured round the loop, so that a stroke near the end carries on over its start.
    const auto swell = [strokes](float t) {
        float sum = 0.0f;
        for (const Stroke& stroke : strokes) {
            const float since = t - stroke.start;
            sum += stroke.strength * strokeSwell(since - length * std::floor(since / length));
        }
        return sum;
    };
    // Soft: a band through the water's low middle that opens a little as the stroke peaks.
    Signal swish = whiteNoise(length, random);
    const Curve centre = [&](float t) { return 250.0f + 700.0f * swell(t); };
    filter(swish, Pass::Band, centre, 0.8f, Ends::Looped);
    filter(swish, Pass::Band, centre, 0.8f, Ends::Looped);
    shape(swish, [&](float t) { return 0.12f + swell(t); });
    setRms(swish, 1.0f);
    Signal bubbles(swish.size(), 0.0f);
    scatterBubbles(bubbles, 5, {900.0f, 1900.0f, 0.025f, 0.06f, 2}, random);
    setPeak(bubbles, 1.5f);
    mixIn(swish, bubbles, 0.0f, Ends::Looped);
    // Rounding the strokes' peaks keeps the loop's body up under its peak limit.
    setPeak(swish, 1.0f);
    saturate(swish, 1.5f);
    setRms(swish, 0.08f);
    return swish;
}

// The boost's rush of water: noise through a band that sweeps up fast and falls back as it fades.
Signal boost(Random& random)
{
    constexpr float length = 0.8f;
    constexpr float crest = 0.16f;   // seconds to the highest point of the sweep
    Signal rush = whiteNoise(length, random);
    const Curve centre = [](float t) {
        return t < crest ? 350.0f * std::pow(2800.0f / 350.0f, t / crest)
                         : 2800.0f * std::pow(450.0f / 2800.0f, (t - crest) / (length - crest));
    };
    // Twice through the band, so that its sides fall steeply enough for the sweep to be heard.
    filter(rush, Pass::Band, centre, 1.8f, Ends::OneShot);
    filter(rush, Pass::Band, centre, 1.8f, Ends::OneShot);
    shape(rush, [](float t) { return strike(t, 0.05f, 0.15f); });
    fadeEnds(rush, 0.002f, 0.06f);
    setPeak(rush, 0.55f);
    return rush;
}

// A bell's partials (ratios of a struck bar and bell), the higher ones dying sooner.
constexpr std::array<Partial, 4> bellPartials{{
    {1.0f, 1.0f, 0.28f}, {2.0f, 0.5f, 0.2f}, {2.756f, 0.35f, 0.14f}, {5.404f, 0.15f, 0.08f}}};

// The starfish chime: a high bell and, just after it, a second a fifth higher.
Signal chime()
{
    constexpr float length = 1.2f;
    constexpr float pitch = 1568.0f;   // Hz, G6
    Signal ring = struck(pitch, bellPartials, 0.002f, length);
    mixIn(ring, struck(1.5f * pitch, bellPartials, 0.002f, length), 0.09f, Ends::OneShot);
    fadeEnds(ring, 0.001f, 0.05f);
    setPeak(ring, 0.45f);
    return ring;
}

// A mine going off under water: a low thump, a short burst of muffled noise, then a rumble that
// takes two seconds to settle. Saturated so that its body stays loud under the peak limit that
// lets three of them overlap.
Signal explosion(Random& random)
{
    constexpr float length = 2.5f;
    Signal blast = sweep(length, [](float t) { return 35.0f + 85.0f * std::exp(-t / 0.15f); },
                         [](float t) { return strike(t, 0.004f, 0.3f); });
    Signal burst = whiteNoise(length, random);
    filter(burst, Pass::Low, [](float t) { return 160.0f + 1200.0f * std::exp(-t / 0.05f); }, 0.8f, Ends::OneShot);
    setRms(burst, 1.0f);
    shape(burst, [](float t) { return 0.35f * strike(t, 0.002f, 0.08f); });
    Signal rumble = whiteNoise(length, random);
    filter(rumble, Pass::Low, constant(90.0f), 0.8f, Ends::OneShot);
    filter(rumble, Pass::Low, constant(70.0f), 0.7f, Ends::OneShot);
    setRms(rumble, 1.0f);
    shape(rumble, [](float t) { return 0.45f * strike(t, 0.06f, 0.6f); });
    mixIn(blast, burst, 0.0f, Ends::OneShot);
    mixIn(blast, rumble, 0.0f, Ends::OneShot);
    saturate(blast, 1.6f);
    fadeEnds(blast, 0.003f, 0.3f);
    setPeak(blast, 0.26f);
    return blast;
}

struct Note {
    float pitch;    // Hz
    float start;    // seconds into the phrase
    float decay;    // seconds for the note to fall to 1/e
    float loudness;
};

// A phrase of struck notes, each with the partials scaled to its own decay.
Signal phrase(std::span<const Note> notes, std::span<const Partial> timbre, float attack, float length)
{
    Signal music(static_cast<size_t>(samplesIn(length)), 0.0f);
    for (const Note& note : notes) {
        std::vector<Partial> partials(timbre.begin(), timbre.end());
        for (Partial& partial : partials) {
            partial.amplitude *= note.loudness;
            partial.decay *= note.decay;
        }
        mixIn(music, struck(note.pitch, partials, attack, length - note.start), note.start, Ends::OneShot);
    }
    fadeEnds(music, 0.001f, 0.25f);
    setPeak(music, 0.45f);
    return music;
}

// "YOU WON!": a soft mallet running up a major arpeggio to ring out on the octave.
Signal win()
{
    constexpr std::array<Note, 4> notes{{
        {523.25f, 0.0f, 0.3f, 0.8f}, {659.26f, 0.17f, 0.3f, 0.85f}, {783.99f, 0.34f, 0.3f, 0.9f},
        {1046.5f, 0.51f, 0.5f, 1.0f}}};
    constexpr std::array<Partial, 4> mallet{{{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 0.4f}, {3.0f, 0.12f, 0.25f},
                                             {4.2f, 0.08f, 0.15f}}};
    return phrase(notes, mallet, 0.006f, 2.0f);
}

// "You Lost...": slower, lower notes falling down a minor chord, soft-edged and with few overtones.
Signal lose()
{
    constexpr std::array<Note, 4> notes{{
        {392.0f, 0.0f, 0.4f, 1.0f}, {311.13f, 0.28f, 0.4f, 0.95f}, {261.63f, 0.56f, 0.4f, 0.95f},
        {196.0f, 0.9f, 0.45f, 1.0f}}};
    constexpr std::array<Partial, 3> dull{{{1.0f, 1.0f, 1.0f}, {2.0f, 0.18f, 0.4f}, {3.0f, 0.06f, 0.25f}}};
    return phrase(notes, dull, 0.015f, 2.0f);
}

// The menu's tick, moving from one item to the next: a soft, high drop of a note, gone in 40 ms.
Signal tick()
{
    constexpr std::array<Partial, 2> drop{{{1.0f, 1.0f, 0.008f}, {2.3f, 0.3f, 0.004f}}};
    Signal plip = struck(2093.0f, drop, 0.0015f, 0.04f);  // C7
    fadeEnds(plip, 0.001f, 0.015f);
    setPeak(plip, 0.18f);
    return plip;
}

// The menu's click, choosing an item: a rounder knock an octave and more below the tick, with a
// fifth and a brief bright edge over it, over in 100 ms.
Signal click()
{
    constexpr std::array<Partial, 3> knock{{{1.0f, 1.0f, 0.025f}, {1.5f, 0.5f, 0.018f}, {3.0f, 0.35f, 0.008f}}};
    Signal clack = struck(880.0f, knock, 0.002f, 0.1f);  // A5
    fadeEnds(clack, 0.001f, 0.03f);
    setPeak(clack, 0.3f);
    return clack;
}

} // namespace

bool writeSounds(const std::filesystem::path& root)
{
    const std::filesystem::path directory = root / "assets/sounds";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return false;
    }
    // One seed per sound, so that changing one leaves the others as they were.
    Random ambienceRandom(701u);
    Random swimRandom(709u);
    Random boostRandom(719u);
    Random explosionRandom(727u);
    bool written = writeWav(directory / "ambience.wav", ambience(ambienceRandom), sampleRate);
    written = writeWav(directory / "swim.wav", swim(swimRandom), sampleRate) && written;
    written = writeWav(directory / "boost.wav", boost(boostRandom), sampleRate) && written;
    written = writeWav(directory / "chime.wav", chime(), sampleRate) && written;
    written = writeWav(directory / "explosion.wav", explosion(explosionRandom), sampleRate) && written;
    written = writeWav(directory / "win.wav", win(), sampleRate) && written;
    written = writeWav(directory / "tick.wav", tick(), sampleRate) && written;
    written = writeWav(directory / "click.wav", click(), sampleRate) && written;
    return writeWav(directory / "lose.wav", lose(), sampleRate) && written;
}
