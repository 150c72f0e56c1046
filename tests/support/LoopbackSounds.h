#pragma once

#include "audio/GameSounds.h"
#include "audio/SoundDevice.h"
#include "support/Stereo.h"

#include <gtest/gtest.h>

#include <memory>

// The game's sounds as the player hears them, mixed by OpenAL Soft's loopback device: rendered on
// demand, with no sound card, the same on every run, so that a second run with something left out
// is a reference for the first. The listener stands at the origin facing -z unless a case turns
// it; frames of 1/60 s are played one after another unless a case plays shorter ones.
class LoopbackSounds : public ::testing::Test {
protected:
    void SetUp() override;

    // The game's sounds on the device, checking that every sound file loads.
    void makeSounds(float volume, float ambience);
    // A new device and new sounds, heard from their start: for a run to compare with the last one.
    void startAgain(float volume, float ambience);

    // Plays `seconds` of frames like `frame`; its events (touches, a boost) happen in the first,
    // and its end countdown runs down. `frame` is left as the last frame played.
    Stereo play(SoundFrame& frame, double seconds);
    Stereo play(SoundFrame&& frame, double seconds) { return play(frame, seconds); }

    static constexpr int rate = Stereo::rate;
    int framesPerUpdate = rate / 60;  // sound mixed after each update: a frame of 1/60 s
    std::unique_ptr<SoundDevice> device;
    std::unique_ptr<GameSounds> sounds;
};
