#include "audio/GameSounds.h"

#include "audio/SoundClip.h"
#include "audio/SoundDevice.h"

#include "platform/SoundExtensions.h"

#include <AL/al.h>

#include <algorithm>

namespace {

constexpr const char* soundNames[] = {"ambience", "swim", "boost", "chime", "explosion",
                                      "win",      "lose", "tick",  "click"};

constexpr unsigned int ambienceSource = 0;
constexpr unsigned int swimSource = 1;
constexpr unsigned int boostSource = 2;
constexpr unsigned int phraseSource = 3;

constexpr float referenceDistance = 10.0f;  // world units within which a sound plays at its full level
constexpr float blastDistance = 15.0f;      // the same for an explosion, which fills the water around it
constexpr float farthestDistance = 150.0f;  // world units beyond which it fades no further
constexpr float waterHighGain = 0.45f;      // share of the high frequencies that pass through water
constexpr float waterAbsorption = 3.0f;     // highs lost with distance: times 0.05 dB per unit
constexpr float swimGlide = 0.15f;          // seconds for the swimming to follow the fish's pace
constexpr float swimGain = 0.3f;            // swimming loop's gain at cruising speed

// The sources that are not in the water: the ambience already sounds muffled, and the phrases and
// the menu's sounds are the game talking to the player.
void makeUnplaced(ALuint source)
{
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void makePlaced(ALuint source, ALuint filter, bool efx)
{
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, farthestDistance);
    if (efx) {
        soundExtensions::filterSource(source, filter, waterAbsorption);
    }
}

} // namespace

std::string GameSounds::pathOf(Sound sound)
{
    return std::string("assets/sounds/") + soundNames[sound] + ".wav";
}

GameSounds::GameSounds(const SoundDevice& device, float volume, float ambience)
    : device(device), volume(volume), ambienceShare(ambience)
{
    loadBuffers();
    makeSources(device.efx);
    applyGains();
}

GameSounds::~GameSounds()
{
    // One by one: the browser's OpenAL stops a list of sources by their names where it wants the
    // sources themselves, and fails.
    for (const ALuint source : sources) {
        alSourceStop(source);
    }
    alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    alSourceStop(interfaceSource);
    alDeleteSources(1, &interfaceSource);
    for (ALuint buffer : buffers) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
    }
    if (waterFilter != 0) {
        soundExtensions::deleteFilter(waterFilter);
    }
}

void GameSounds::loadBuffers()
{
    for (int sound = 0; sound < SoundCount; ++sound) {
        const std::string path = pathOf(static_cast<Sound>(sound));
        const SoundClip clip = SoundClip::load(path);
        if (!clip.usable()) {
            continue;
        }
        alGetError();
        alGenBuffers(1, &buffers[sound]);
        alBufferData(buffers[sound], AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        // The device keeps its own copy of the samples, and may have no room for it.
        if (alGetError() != AL_NO_ERROR) {
            SoundClip::reportFailure(path, "The audio device has no room for it");
            alDeleteBuffers(1, &buffers[sound]);
            buffers[sound] = 0;
        }
    }
}

void GameSounds::makeSources(bool efx)
{
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
    if (efx) {
        waterFilter = soundExtensions::makeLowPass(waterHighGain);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i == ambienceSource || i == phraseSource) {
            makeUnplaced(sources[i]);
        } else {
            makePlaced(sources[i], waterFilter, efx);
        }
        if (i >= firstExplosion) {
            alSourcef(sources[i], AL_REFERENCE_DISTANCE, blastDistance);
        }
    }
    alGenSources(1, &interfaceSource);
    makeUnplaced(interfaceSource);
    alSourcei(sources[ambienceSource], AL_BUFFER, static_cast<ALint>(buffers[Ambience]));
    alSourcei(sources[ambienceSource], AL_LOOPING, AL_TRUE);
    alSourcei(sources[swimSource], AL_BUFFER, static_cast<ALint>(buffers[Swim]));
    alSourcei(sources[swimSource], AL_LOOPING, AL_TRUE);
}

void GameSounds::update(const SoundFrame& frame)
{
    followPause(frame.paused);
    if (pausing == Pausing::FadingOut || pausing == Pausing::Paused) {
        return;
    }
    placeListener(frame);
    if (!started) {
        for (ALuint loop : {sources[ambienceSource], sources[swimSource]}) {
            ALint buffer = 0;
            alGetSourcei(loop, AL_BUFFER, &buffer);
            if (buffer != 0) {
                alSourcePlay(loop);
            }
        }
        started = true;
    }
    followFish(frame);
    if (frame.boostStarted) {
        playAt(sources[boostSource], Boost, frame.fishPosition);
    }
    for (const glm::vec3& place : frame.starfishTouched) {
        playAt(sources[firstChime + nextChime], Chime, place);
        nextChime = (nextChime + 1) % chimeVoices;
    }
    for (const glm::vec3& place : frame.minesTouched) {
        playAt(sources[firstExplosion + nextExplosion], Explosion, place);
        nextExplosion = (nextExplosion + 1) % explosionVoices;
    }
    followOutcome(frame.outcome);
    fade = outcome == Outcome::Undecided ? 1.0f : std::clamp(frame.endCountdown, 0.0f, 1.0f);
    applyGains();
}

void GameSounds::playInterface(InterfaceSound sound)
{
    const ALuint buffer = buffers[sound == InterfaceSound::Tick ? Tick : Click];
    if (buffer == 0) {
        return;
    }
    alSourceStop(interfaceSource);
    alSourcei(interfaceSource, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(interfaceSource);
}

void GameSounds::setLevels(float newVolume, float ambience)
{
    volume = newVolume;
    ambienceShare = ambience;
    applyGains();
}

void GameSounds::setMuted(bool mute)
{
    muted = mute;
    applyGains();
}

void GameSounds::toggleMute()
{
    setMuted(!muted);
}

void GameSounds::startNewGame()
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i != ambienceSource && i != swimSource) {
            alSourceStop(sources[i]);
            pausedPlaying[i] = false;
        }
    }
    nextChime = 0;
    nextExplosion = 0;
    outcome = Outcome::Undecided;
    fade = 1.0f;
    swimLevel = 0.0f;
    applyGains();
}

void GameSounds::followPause(bool pause)
{
    const bool goingSilent = pausing == Pausing::FadingOut || pausing == Pausing::Paused;
    if (pause != goingSilent) {
        if (pausing == Pausing::Paused) {
            resumeSources();
        }
        beginPauseFade(pause);
    } else if (pausing == Pausing::FadingOut && silentLongEnough()) {
        pauseSources();
        pausing = Pausing::Paused;
    }
    if (pausing == Pausing::FadingOut) {
        pauseLevel = 1.0f - pauseFadeProgress();
    } else if (pausing == Pausing::FadingIn) {
        pauseLevel = pauseFadeProgress();
        if (pauseLevel == 1.0f) {
            pausing = Pausing::Playing;
        }
    }
    applyGains();
}

void GameSounds::beginPauseFade(bool out)
{
    const float alreadyDone = out ? 1.0f - pauseLevel : pauseLevel;
    pauseFadeFrom = device.clock() - static_cast<std::int64_t>(alreadyDone * static_cast<float>(pauseFade));
    pausing = out ? Pausing::FadingOut : Pausing::FadingIn;
}

// 0 where the ramp leaves its far end, 1 where it arrives. A device that cannot tell how much it
// has mixed takes each ramp in one step.
float GameSounds::pauseFadeProgress() const
{
    if (!device.hasClock) {
        return 1.0f;
    }
    const double done = static_cast<double>(device.clock() - pauseFadeFrom) / static_cast<double>(pauseFade);
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

// The ramp reached silence in an earlier update, and the device has mixed silence since.
bool GameSounds::silentLongEnough() const
{
    return pauseLevel == 0.0f
           && (!device.hasClock || device.clock() - pauseFadeFrom >= pauseFade + silenceBeforePause);
}

void GameSounds::pauseSources()
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
        pausedPlaying[i] = state == AL_PLAYING;
        if (pausedPlaying[i]) {
            alSourcePause(sources[i]);
        }
    }
}

void GameSounds::resumeSources()
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (pausedPlaying[i]) {
            alSourcePlay(sources[i]);
        }
    }
}

void GameSounds::placeListener(const SoundFrame& frame) const
{
    const glm::vec3& front = frame.listenerFront;
    const glm::vec3& up = frame.listenerUp;
    const ALfloat orientation[] = {front.x, front.y, front.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, frame.listenerPosition.x, frame.listenerPosition.y, frame.listenerPosition.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void GameSounds::followFish(const SoundFrame& frame)
{
    // The level glides towards the pace, so starting and stopping never click.
    const float target = frame.fishFrozen ? 0.0f : swimGain * std::min(frame.swimPace, 2.0f);
    swimLevel += (target - swimLevel) * std::min(1.0f, frame.deltaTime / swimGlide);
    const glm::vec3& fish = frame.fishPosition;
    for (ALuint follower : {sources[swimSource], sources[boostSource]}) {
        alSource3f(follower, AL_POSITION, fish.x, fish.y, fish.z);
    }
    alSourcef(sources[swimSource], AL_PITCH, std::clamp(0.85f + 0.15f * frame.swimPace, 0.85f, 1.5f));
}

void GameSounds::playAt(unsigned int source, Sound sound, const glm::vec3& position) const
{
    if (buffers[sound] == 0) {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[sound]));
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcePlay(source);
}

void GameSounds::followOutcome(Outcome decided)
{
    if (decided == outcome) {
        return;
    }
    outcome = decided;
    if (decided != Outcome::Undecided) {
        playAt(sources[phraseSource], decided == Outcome::Won ? Win : Lose, glm::vec3(0.0f));
    }
}

// The listener carries the volume and the mute, which the menu's sounds share with the game's; the
// pause's ramp and the end's fade are the game's alone, on each of its sources.
void GameSounds::applyGains() const
{
    alListenerf(AL_GAIN, muted ? 0.0f : volume);
    const float gameLevel = fade * pauseLevel;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const float own = i == ambienceSource ? ambienceShare : i == swimSource ? swimLevel : 1.0f;
        alSourcef(sources[i], AL_GAIN, own * gameLevel);
    }
}
