/*
 * Plays the game's sounds through a loopback device and collects the mixed samples. SetUp opens
 * the device, makeSounds must follow before play, and play alternates one update of the sounds
 * with one rendered block.
 */
#include "support/LoopbackSounds.h"

#include "support/StdoutCapture.h"

#include <cmath>
#include <unistd.h>
#include <vector>

void LoopbackSounds::SetUp()
{
    ASSERT_EQ(chdir(BRINE_SOURCE_DIR), 0);
    device = std::make_unique<SoundDevice>(SoundOutput::Loopback);
    ASSERT_TRUE(device->open()) << device->failure;
}

void LoopbackSounds::makeSounds(float volume, float ambience)
{
    StdoutCapture capture;
    sounds = std::make_unique<GameSounds>(*device, volume, ambience);
    EXPECT_EQ(capture.text(), "") << "every sound file of the game loads";
}

void LoopbackSounds::startAgain(float volume, float ambience)
{
    // The sounds were built on the device, so they go before it.
    sounds.reset();
    device.reset();
    SetUp();
    makeSounds(volume, ambience);
}

Stereo LoopbackSounds::play(SoundFrame& frame, double seconds)
{
    Stereo heard;
    // Rounded to whole updates: at the default 1/60 s each, half a second makes 30.
    const int updates = static_cast<int>(std::lround(seconds * rate / framesPerUpdate));
    frame.deltaTime = static_cast<float>(framesPerUpdate) / rate;
    std::vector<float> block(2 * static_cast<size_t>(framesPerUpdate));
    for (int i = 0; i < updates; ++i) {
        sounds->update(frame);
        // Cleared after the first update, so that an event is not repeated in each later frame.
        frame.minesTouched = {};
        frame.starfishTouched = {};
        frame.boostStarted = false;
        frame.endCountdown -= frame.deltaTime;
        device->render(block.data(), framesPerUpdate);
        heard.samples.insert(heard.samples.end(), block.begin(), block.end());
    }
    return heard;
}
