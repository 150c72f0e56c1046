#pragma once

#include "audio/SoundFrame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class SoundDevice;

// The menu's sounds: a soft tick moving from one item to the next, a click choosing one.
enum class InterfaceSound { Tick, Click };

// The game's sounds: an underwater ambience; the fish's swimming, which follows its speed, and its
// boost; a chime where a starfish is collected and an explosion where a mine goes off; a phrase
// when the game is won or lost; and the menu's sounds. The camera listens. Sounds of the world come
// from their places, fade with distance and are muffled by the water where the device can filter.
// Made at start-up with the device's context current; `update`, `playInterface`, `setLevels` and
// the mute then decode nothing, allocate nothing and never wait on the device.
class GameSounds {
public:
    // `volume` is the level of everything, `ambience` the ambience's share of it; both 0 to 1. A
    // sound file that fails to load prints its line and leaves that sound silent.
    GameSounds(const SoundDevice& device, float volume, float ambience);
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Follows the frame: the listener, the fish, what was touched, the outcome and the pause.
    void update(const SoundFrame& frame);
    // Plays a sound of the menu at once, paused or not: at the volume, from nowhere in the world
    // (no distance, no water). A new one cuts the one still sounding.
    void playInterface(InterfaceSound sound);
    // The volume and the ambience's share, as the constructor takes them, from now on for every
    // sound: those playing and those the pause holds too.
    void setLevels(float volume, float ambience);
    // Silences everything, the menu's sounds too, or brings it back.
    void setMuted(bool mute);
    void toggleMute();
    // A new game begins: what the last one set ringing stops (every one-shot, also those a pause is
    // holding to resume), its outcome and end fade are forgotten, and the swimming starts from
    // silence; the ambience goes on.
    void startNewGame();

    bool muted = false;  // set through setMuted or toggleMute

    enum Sound { Ambience, Swim, Boost, Chime, Explosion, Win, Lose, Tick, Click, SoundCount };
    static std::string pathOf(Sound sound);  // "assets/sounds/<name>.wav"

private:
    static constexpr std::size_t chimeVoices = 3;      // starfish chimes that can ring at once
    static constexpr std::size_t explosionVoices = 4;  // mines that can sound at once
    // The game's sources: ambience, swim, boost, phrase, then the chimes' and the explosions' voices.
    static constexpr std::size_t firstChime = 4;
    static constexpr std::size_t firstExplosion = firstChime + chimeVoices;
    static constexpr std::size_t sourceCount = firstExplosion + explosionVoices;

    void loadBuffers();
    void makeSources(bool efx);
    void followPause(bool pause);
    void beginPauseFade(bool out);
    float pauseFadeProgress() const;
    bool silentLongEnough() const;
    void pauseSources();
    void resumeSources();
    void placeListener(const SoundFrame& frame) const;
    void followFish(const SoundFrame& frame);
    void playAt(unsigned int source, Sound sound, const glm::vec3& position) const;
    void followOutcome(Outcome decided);
    void applyGains() const;

    // A pause ramps the level down to silence before the sources stop, and a resume starts them
    // silently and ramps it up: a sound stopped or started mid-wave clicks. The ramps run on the
    // device's clock, a step each update, and turning back midway ramps back from where it was.
    enum class Pausing { Playing, FadingOut, Paused, FadingIn };
    static constexpr std::int64_t pauseFade = 50'000'000;  // nanoseconds of sound each ramp takes
    // Nanoseconds of silence the device mixes before the sources stop: about one mixing period of a
    // sound card, so that the device has glided down to silence before they stop.
    static constexpr std::int64_t silenceBeforePause = 20'000'000;

    const SoundDevice& device;
    float volume;                  // 0 to 1
    float ambienceShare;           // 0 to 1
    std::array<unsigned int, SoundCount> buffers{};    // 0 where the file failed to load
    std::array<unsigned int, sourceCount> sources{};
    std::array<bool, sourceCount> pausedPlaying{};     // sources the pause stopped, to resume
    unsigned int interfaceSource = 0;  // the menu's: no pause, new game or end fade touches it
    unsigned int waterFilter = 0;  // low-pass for the world's sounds; 0 without filters
    std::size_t nextChime = 0;     // voice the next chime takes, round robin
    std::size_t nextExplosion = 0;
    bool started = false;          // the loops have begun
    Pausing pausing = Pausing::Playing;
    std::int64_t pauseFadeFrom = 0;  // the device's clock where the ramp left its far end, nanoseconds; before
                                     // the ramp's start when it turned back midway
    float pauseLevel = 1.0f;       // the pause's share of the level: 1 playing, 0 paused
    Outcome outcome = Outcome::Undecided;
    float swimLevel = 0.0f;        // gain of the swimming loop, following the fish's pace
    float fade = 1.0f;             // the end countdown's last second takes it to 0
};
