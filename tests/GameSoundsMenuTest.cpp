#include "audio/SoundClip.h"
#include "support/LoopbackSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

// What the menu does to the sounds, heard through a loopback device (see LoopbackSounds): its tick
// and click, heard while the game is paused, and its sliders and mute switch.

namespace {

class GameSoundsMenuTest : public LoopbackSounds {};

struct InterfaceCase {
    const char* name;
    InterfaceSound sound;
    GameSounds::Sound file;
};

void PrintTo(const InterfaceCase& interface, std::ostream* stream)
{
    *stream << interface.name;
}

class GameSoundsInterfaceTest : public GameSoundsMenuTest, public ::testing::WithParamInterface<InterfaceCase> {};

// The file's samples as the device would play them from straight ahead, unfiltered, at full level.
Stereo asHeardFromAhead(GameSounds::Sound file)
{
    const SoundClip clip = SoundClip::load(GameSounds::pathOf(file));
    Stereo stereo;
    for (const int16_t sample : clip.samples) {
        stereo.samples.insert(stereo.samples.end(), 2, static_cast<float>(sample) / 32767.0f);
    }
    return stereo;
}

// Played while the game is paused, with the listener far out and turned, a menu sound is what it
// is with the game running at the origin: at once, from the middle, not in the water.
TEST_P(GameSoundsInterfaceTest, SoundsAtOnceWhilePausedAsFromNowhereInTheWorld)
{
    makeSounds(0.8f, 0.0f);
    play({}, 0.3);
    sounds->playInterface(GetParam().sound);
    const Stereo running = play({}, 0.3);

    startAgain(0.8f, 0.0f);
    SoundFrame elsewhere;
    elsewhere.listenerPosition = {400.0f, -50.0f, 300.0f};
    elsewhere.listenerFront = {1.0f, 0.0f, 0.0f};
    play(elsewhere, 0.3);
    elsewhere.paused = true;
    play(elsewhere, 0.3);
    sounds->playInterface(GetParam().sound);
    const Stereo heard = play(elsewhere, 0.3);

    const Stereo file = asHeardFromAhead(GetParam().file);
    ASSERT_GT(running.rms(), 0.005);
    EXPECT_LT(heard.firstSound(), 1.0 / 60.0) << "seconds: in the block mixed after it";
    EXPECT_NEAR(heard.rms(), running.rms(), 0.01 * running.rms());
    EXPECT_GT(correlation(heard, running, 0), 0.999);
    EXPECT_NEAR(heard.rms(0), heard.rms(1), 0.01 * heard.rms()) << "from the middle";
    EXPECT_GT(bestCorrelation(file.first(0.05), heard, 0.02), 0.9999) << "the file unfiltered";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, GameSoundsInterfaceTest,
    ::testing::Values(InterfaceCase{"Tick", InterfaceSound::Tick, GameSounds::Tick},
                      InterfaceCase{"Click", InterfaceSound::Click, GameSounds::Click}),
    [](const ::testing::TestParamInfo<InterfaceCase>& info) { return info.param.name; });

TEST_F(GameSoundsMenuTest, ANewTickCutsTheLastOneAndStartsAgain)
{
    makeSounds(0.8f, 0.0f);
    sounds->playInterface(InterfaceSound::Click);
    const Stereo once = play({}, 0.3);

    startAgain(0.8f, 0.0f);
    sounds->playInterface(InterfaceSound::Click);
    play({}, 2.0 / 60.0);
    sounds->playInterface(InterfaceSound::Click);
    const Stereo again = play({}, 0.3);
    EXPECT_LT(again.minus(once).from(1.0 / 60.0).rms(), 0.001 * once.rms()) << "the second alone, from its start";
}

// The menu's mute switch silences its own sounds too, paused or not, and brings them back.
TEST_F(GameSoundsMenuTest, MuteSilencesTheMenusSoundsToo)
{
    makeSounds(0.8f, 0.5f);
    SoundFrame paused;
    paused.paused = true;
    play(paused, 0.3);
    sounds->setMuted(true);
    EXPECT_TRUE(sounds->muted);
    play(paused, 1.0 / 60.0);  // the device glides to silence over its next mix
    sounds->playInterface(InterfaceSound::Click);
    EXPECT_EQ(play(paused, 0.3).peak(), 0.0f) << "muted and paused";
    sounds->playInterface(InterfaceSound::Tick);
    EXPECT_EQ(play({}, 0.3).peak(), 0.0f) << "muted and playing";
    sounds->setMuted(false);
    EXPECT_FALSE(sounds->muted);
    play(paused, 0.3);
    sounds->playInterface(InterfaceSound::Click);
    EXPECT_GT(play(paused, 0.3).rms(), 0.002) << "unmuted";
}

struct LevelsCase {
    const char* name;
    float volume;    // the menu sets, from 0.8
    float ambience;  // the menu sets, from 1
    double mixLevel;       // the level of the swimming, the mine and the click against before
    double ambienceLevel;  // the level of the ambience against before
};

void PrintTo(const LevelsCase& levels, std::ostream* stream)
{
    *stream << levels.name;
}

class GameSoundsLevelsTest : public GameSoundsMenuTest, public ::testing::WithParamInterface<LevelsCase> {
protected:
    // A mix that the change meets ringing: the ambience at `ambience` of `volume`, the fish
    // swimming and a mine going off; then a click. The levels change where the case says after
    // the mine, or are left as they were.
    Stereo mixAfter(float ambience, bool change)
    {
        startAgain(0.8f, ambience);
        SoundFrame swimming;
        swimming.fishPosition = {2.0f, 0.0f, -6.0f};
        swimming.swimPace = 1.0f;
        play(swimming, 0.5);
        const glm::vec3 mine[] = {{-3.0f, 0.0f, -5.0f}};
        swimming.minesTouched = mine;
        play(swimming, 0.2);
        if (change) {
            sounds->setLevels(GetParam().volume, ambience == 0.0f ? 0.0f : GetParam().ambience);
        }
        sounds->playInterface(InterfaceSound::Click);
        return play(swimming, 1.0).from(1.0 / 60.0);
    }
};

// The sliders move the mix at once: the volume all of it, the ambience's share only the ambience.
// The runs are the same but for the change and the ambience, so that the run without ambience is
// the rest of the mix, and what the ambience adds to it is the ambience.
TEST_P(GameSoundsLevelsTest, TheMenusSlidersSetTheLevelsOfWhatIsRinging)
{
    const Stereo before = mixAfter(1.0f, false);
    const Stereo restBefore = mixAfter(0.0f, false);
    const Stereo ambienceBefore = before.minus(restBefore);
    const Stereo after = mixAfter(1.0f, true);
    const Stereo restAfter = mixAfter(0.0f, true);
    ASSERT_GT(ambienceBefore.rms(), 0.01);
    ASSERT_GT(restBefore.rms(), 0.01);

    const double mixLevel = GetParam().mixLevel;
    const double ambienceLevel = GetParam().ambienceLevel;
    EXPECT_NEAR(restAfter.rms(), mixLevel * restBefore.rms(), 0.01 * restBefore.rms());
    EXPECT_LT(restAfter.plus(restBefore, static_cast<float>(-mixLevel)).rms(), 0.01 * restBefore.rms())
        << "the same mix, scaled";
    const Stereo ambienceAfter = after.minus(restAfter);
    EXPECT_NEAR(ambienceAfter.rms(), ambienceLevel * ambienceBefore.rms(), 0.01 * ambienceBefore.rms());
    EXPECT_LT(ambienceAfter.plus(ambienceBefore, static_cast<float>(-ambienceLevel)).rms(),
              0.01 * ambienceBefore.rms())
        << "the same ambience, scaled";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GameSoundsLevelsTest,
    ::testing::Values(LevelsCase{"HalfTheVolume", 0.4f, 1.0f, 0.5, 0.5},
                      LevelsCase{"NoVolume", 0.0f, 1.0f, 0.0, 0.0},
                      LevelsCase{"AQuarterOfTheAmbience", 0.8f, 0.25f, 1.0, 0.25},
                      LevelsCase{"HalfTheVolumeAndAQuarterOfTheAmbience", 0.4f, 0.25f, 0.5, 0.125}),
    [](const ::testing::TestParamInfo<LevelsCase>& info) { return info.param.name; });

// Moved while the menu holds the game paused, the sliders leave it silent, and the game resumes
// at the new levels, going on where it was.
TEST_P(GameSoundsLevelsTest, TheMenusSlidersSetThePausedGamesLevelsForItsResume)
{
    SoundFrame paused;
    paused.paused = true;
    const auto resumedAfterAPause = [&](bool change) {
        startAgain(0.8f, 1.0f);
        play({}, 0.5);
        play(paused, 0.3);
        if (change) {
            sounds->setLevels(GetParam().volume, GetParam().ambience);
        }
        const Stereo stillPaused = play(paused, 0.3);
        EXPECT_EQ(stillPaused.peak(), 0.0f) << "paused";
        return play({}, 1.0).from(0.1);  // once the resume's ramp is over
    };
    const Stereo unchanged = resumedAfterAPause(false);
    const Stereo changed = resumedAfterAPause(true);
    ASSERT_GT(unchanged.rms(), 0.01);
    const double level = GetParam().ambienceLevel;
    EXPECT_NEAR(changed.rms(), level * unchanged.rms(), 0.01 * unchanged.rms());
    EXPECT_LT(changed.plus(unchanged, static_cast<float>(-level)).rms(), 0.01 * unchanged.rms())
        << "the same ambience, scaled";
}

} // namespace
