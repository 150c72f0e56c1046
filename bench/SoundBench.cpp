// The game's sound per frame: what the frame itself does (GameSounds::update: the listener, the
// fish's sources, the voices of what was touched) and, for comparison, the mixing that a playback
// device does on its own thread for a frame's worth of sound. A 60 Hz frame has about 16.7 ms.
// Run from anywhere: build/SoundBench

#include "audio/GameSounds.h"
#include "audio/SoundDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;                        // seconds
constexpr int framesOfSound = SoundDevice::loopbackRate / 60;    // stereo frames in a 60 Hz frame

// A frame of play: the camera ten units behind a fish swimming round, now and then a mine and a
// starfish touched.
SoundFrame playFrame(int frame, bool touching)
{
    static const glm::vec3 mine[] = {{10.0f, -30.0f, 0.0f}};
    static const glm::vec3 starfish[] = {{-10.0f, -30.0f, 0.0f}};
    const float angle = static_cast<float>(frame) * frameTime;
    SoundFrame sound;
    sound.fishPosition = {20.0f * std::cos(angle), -30.0f, 20.0f * std::sin(angle)};
    sound.listenerFront = {-std::sin(angle), 0.0f, std::cos(angle)};
    sound.listenerPosition = sound.fishPosition - 10.0f * sound.listenerFront;
    sound.swimPace = 1.0f;
    sound.deltaTime = frameTime;
    if (touching) {
        sound.minesTouched = mine;
        sound.starfishTouched = starfish;
        sound.boostStarted = true;
    }
    return sound;
}

struct Listening {
    Listening() : device(SoundOutput::Loopback), sounds(device, 0.8f, 0.5f) {}
    SoundDevice device;
    GameSounds sounds;
};

void soundUpdate(benchmark::State& state)
{
    if (chdir(BRINE_SOURCE_DIR) != 0) {
        state.SkipWithError("no project directory");
        return;
    }
    Listening listening;
    const bool touching = state.range(0) != 0;
    int frame = 0;
    std::vector<float> mixed(2 * framesOfSound);
    for (auto _ : state) {
        listening.sounds.update(playFrame(frame++, touching));
        state.PauseTiming();
        listening.device.render(mixed.data(), framesOfSound);
        state.ResumeTiming();
    }
}
BENCHMARK(soundUpdate)->ArgName("touching")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void soundMix(benchmark::State& state)
{
    if (chdir(BRINE_SOURCE_DIR) != 0) {
        state.SkipWithError("no project directory");
        return;
    }
    Listening listening;
    int frame = 0;
    std::vector<float> mixed(2 * framesOfSound);
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        listening.sounds.update(playFrame(frame, frame % 30 == 0));
        state.ResumeTiming();
        listening.device.render(mixed.data(), framesOfSound);
        benchmark::DoNotOptimize(mixed.data());
    }
}
BENCHMARK(soundMix)->Unit(benchmark::kMicrosecond);

} // namespace
