#include "support/AssetSandbox.h"
#include "support/LoopbackSounds.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

// The game's sounds in play, heard through a loopback device (see LoopbackSounds).

namespace {

class GameSoundsTest : public LoopbackSounds {};

TEST_F(GameSoundsTest, AmbienceSoundsFromTheFirstFrameAndIsNotBright)
{
    makeSounds(0.8f, 0.5f);
    const Stereo heard = play({}, 1.0);
    EXPECT_GT(heard.rms(), 0.01);
    EXPECT_NEAR(heard.rms(0), heard.rms(1), 0.1 * heard.rms()) << "the ambience is everywhere, not to one side";
    EXPECT_LT(heard.brightness(), 0.2 * heard.rms()) << "a muffled rumble";
}

TEST_F(GameSoundsTest, StarfishTouchRingsTheChimeInTheNextFrames)
{
    makeSounds(0.8f, 0.5f);
    const Stereo before = play({}, 0.5);
    const glm::vec3 starfish[] = {{0.0f, 0.0f, -6.0f}};
    SoundFrame touched;
    touched.starfishTouched = starfish;
    const Stereo after = play(touched, 0.3);
    const Stereo firstFrames = after.first(5.0 / 60.0);
    EXPECT_GT(firstFrames.brightness(), 4.0 * before.brightness()) << "the chime within five frames of the touch";
    EXPECT_GT(after.rms(), 1.5 * before.rms());
}

struct SideCase {
    const char* name;
    glm::vec3 listenerFront;
    glm::vec3 mine;
    bool leftLouder;
};

void PrintTo(const SideCase& side, std::ostream* stream)
{
    *stream << side.name;
}

class GameSoundsSideTest : public GameSoundsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(GameSoundsSideTest, MineSoundsFromItsSide)
{
    const SideCase& side = GetParam();
    // No ambience, which would sound on both sides and blur the comparison.
    makeSounds(0.8f, 0.0f);
    const glm::vec3 mines[] = {side.mine};
    SoundFrame frame;
    frame.listenerFront = side.listenerFront;
    frame.minesTouched = mines;
    const Stereo heard = play(frame, 0.5);
    const double louder = side.leftLouder ? heard.rms(0) : heard.rms(1);
    const double quieter = side.leftLouder ? heard.rms(1) : heard.rms(0);
    EXPECT_GT(louder, 0.02);
    EXPECT_GT(louder, 2.0 * quieter);
}

// With y up, a listener facing +x has -z on the left. In the third case the mine would be straight
// ahead, equally loud on both sides, if the listener's direction were ignored.
INSTANTIATE_TEST_SUITE_P(
    Sides, GameSoundsSideTest,
    ::testing::Values(SideCase{"LeftOfTheListener", {0.0f, 0.0f, -1.0f}, {-8.0f, 0.0f, 0.0f}, true},
                      SideCase{"RightOfTheListener", {0.0f, 0.0f, -1.0f}, {8.0f, 0.0f, 0.0f}, false},
                      SideCase{"LeftOfAListenerFacingPlusX", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -8.0f}, true}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

TEST_F(GameSoundsTest, CloseMineIsLouderAndBrighterThanAFarOne)
{
    makeSounds(0.8f, 0.0f);
    const glm::vec3 near[] = {{0.0f, 0.0f, -5.0f}};
    const glm::vec3 far[] = {{0.0f, 0.0f, -90.0f}};
    SoundFrame frame;
    frame.minesTouched = near;
    const Stereo close = play(frame, 0.6);
    // Three seconds without events keep the near explosion's tail out of the far recording.
    play({}, 3.0);
    frame.minesTouched = far;
    const Stereo distant = play(frame, 0.6);
    EXPECT_GT(close.rms(), 3.0 * distant.rms());
    // Brightness falls with loudness too, so each is divided by its own RMS; what remains is the
    // tone.
    EXPECT_GT(close.brightness() / close.rms(), distant.brightness() / distant.rms()) << "the water takes the highs";
}

TEST_F(GameSoundsTest, ThreeExplosionsAtOnceStayBelowFullScale)
{
    makeSounds(1.0f, 1.0f);
    play({}, 0.2);
    const glm::vec3 mines[] = {{0.0f, 0.0f, -1.0f}, {0.5f, 0.0f, -1.0f}, {-0.5f, 0.0f, -1.0f}};
    SoundFrame frame;
    frame.minesTouched = mines;
    const Stereo heard = play(frame, 1.0);
    EXPECT_LT(heard.peak(), 1.0f);
    // The lower bound keeps the test from passing merely because the mix is quiet.
    EXPECT_GT(heard.peak(), 0.3f) << "three mines at the listener are loud";
}

TEST_F(GameSoundsTest, PauseSilencesAndResumeContinuesWhereItWas)
{
    // Without the pause: the reference of what follows the first half second.
    makeSounds(0.8f, 1.0f);
    play({}, 0.5);
    const Stereo unpaused = play({}, 1.0);

    startAgain(0.8f, 1.0f);
    const Stereo before = play({}, 0.5);
    SoundFrame pausedFrame;
    pausedFrame.paused = true;
    const Stereo whilePaused = play(pausedFrame, 0.5);
    const Stereo resumed = play({}, 0.5);
    // The ramp down takes a twentieth of a second, and the device glides into its last step over
    // the frame after it.
    EXPECT_EQ(whilePaused.from(0.07).peak(), 0.0f);
    const Stereo resumedFully = resumed.between(0.1, 0.3);
    EXPECT_GT(bestCorrelation(resumedFully, unpaused, 0.3), 0.9) << "the ambience goes on from where it stopped";
    EXPECT_LT(bestCorrelation(resumedFully, before, 0.3), 0.5) << "not from its start";
}

struct RampCase {
    const char* name;
    int updatesPerSecond;  // the game's frame rate
};

void PrintTo(const RampCase& ramp, std::ostream* stream)
{
    *stream << ramp.name;
}

// A sound cut or started mid-wave clicks: a pause ramps the level down over 50 ms of the device's
// clock before the sources stop, and a resume starts them silent and ramps it up again, a step
// each update, however many updates the 50 ms hold.
class GameSoundsPauseRampTest : public GameSoundsTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(GameSoundsPauseRampTest, PauseAndResumeRampOverFiftyMillisecondsOfSound)
{
    framesPerUpdate = rate / GetParam().updatesPerSecond;
    const double update = static_cast<double>(framesPerUpdate) / rate;  // seconds
    constexpr double ramp = 0.05;                                        // seconds
    constexpr double tolerance = 0.02;
    makeSounds(1.0f, 1.0f);
    play({}, 0.5);
    const Stereo unpaused = play({}, 1.5);

    startAgain(1.0f, 1.0f);
    play({}, 0.5);
    SoundFrame pausedFrame;
    pausedFrame.paused = true;
    const Stereo pausing = play(pausedFrame, 0.3);
    const Stereo resuming = play({}, 0.3);

    for (int k = 0; k * update < ramp + 2 * update; ++k) {
        const size_t blockEnd = static_cast<size_t>((k + 1) * framesPerUpdate);
        EXPECT_NEAR(levelAt(pausing, unpaused, blockEnd), std::max(0.0, 1.0 - k * update / ramp), tolerance)
            << "the level the pause's update " << k << " set";
    }
    EXPECT_EQ(pausing.from(ramp + 2 * update).peak(), 0.0f);

    // The resumed ambience goes on from where the pause stopped it: find where that is in the
    // reference once the ramp is over, and measure the ramp against it.
    const double afterTheRamp = ramp + 2 * update;
    const size_t found = placeIn(resuming.between(afterTheRamp, afterTheRamp + 0.02), unpaused);
    ASSERT_GE(found, static_cast<size_t>(afterTheRamp * rate)) << "the resumed sound is the paused one";
    const size_t lag = found - static_cast<size_t>(afterTheRamp * rate);
    for (int k = 0; k * update < ramp + 2 * update; ++k) {
        const size_t blockEnd = static_cast<size_t>((k + 1) * framesPerUpdate);
        EXPECT_NEAR(levelAt(resuming, unpaused, blockEnd, lag), std::min(1.0, k * update / ramp), tolerance)
            << "the level the resume's update " << k << " set";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GameSoundsPauseRampTest,
                         ::testing::Values(RampCase{"At60Hz", 60}, RampCase{"At200Hz", 200}),
                         [](const ::testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST_F(GameSoundsTest, APauseTakenBackMidwayRampsBackUpFromWhereItWas)
{
    framesPerUpdate = rate / 200;
    makeSounds(1.0f, 1.0f);
    play({}, 0.5);
    const Stereo unpaused = play({}, 0.2);

    startAgain(1.0f, 1.0f);
    play({}, 0.5);
    SoundFrame pausedFrame;
    pausedFrame.paused = true;
    Stereo heard = play(pausedFrame, 4.0 * framesPerUpdate / rate);
    const Stereo resumed = play({}, 0.15);
    heard.samples.insert(heard.samples.end(), resumed.samples.begin(), resumed.samples.end());
    // Four updates down a tenth each, then the resume's update holds the level and ramps it back up.
    const double steps = static_cast<double>(framesPerUpdate) / rate / 0.05;
    const double expected[] = {1.0, 1.0 - steps, 1.0 - 2 * steps, 1.0 - 3 * steps, 1.0 - 3 * steps,
                               1.0 - 2 * steps, 1.0 - steps, 1.0, 1.0};
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_NEAR(levelAt(heard, unpaused, (k + 1) * framesPerUpdate), expected[k], 0.02) << "update " << k;
    }
}

TEST_F(GameSoundsTest, MuteSilencesEverythingAndUnmuteBringsItBack)
{
    makeSounds(0.8f, 0.5f);
    play({}, 0.2);
    sounds->toggleMute();
    const glm::vec3 mines[] = {{0.0f, 0.0f, -3.0f}};
    SoundFrame frame;
    frame.minesTouched = mines;
    // The first 50 ms are left out, as for a pause, and after them the samples must be exactly
    // zero.
    EXPECT_EQ(play(frame, 0.5).from(0.05).peak(), 0.0f);
    sounds->toggleMute();
    EXPECT_GT(play({}, 0.5).from(0.05).rms(), 0.01);
}

TEST_F(GameSoundsTest, VolumeZeroIsSilent)
{
    makeSounds(0.0f, 1.0f);
    const glm::vec3 mines[] = {{0.0f, 0.0f, -3.0f}};
    SoundFrame frame;
    frame.minesTouched = mines;
    frame.swimPace = 4.0f;
    frame.boostStarted = true;
    // Unlike muting, no opening stretch is skipped: not even the first block may sound, though
    // ambience, mine, swimming and boost are all asked for.
    EXPECT_EQ(play(frame, 0.5).peak(), 0.0f);
}

TEST_F(GameSoundsTest, SwimmingFollowsTheFishsPace)
{
    makeSounds(0.8f, 0.0f);
    SoundFrame still;
    still.fishPosition = {0.0f, 0.0f, -10.0f};
    const Stereo resting = play(still, 0.5);
    SoundFrame swimming = still;
    swimming.swimPace = 1.0f;
    // Played but not measured, so that the start of the swimming sound stays out of the cruising
    // level.
    play(swimming, 0.3);
    const Stereo cruising = play(swimming, 0.5);
    EXPECT_EQ(resting.from(0.05).peak(), 0.0f);
    EXPECT_GT(cruising.rms(), 0.005);
}

TEST_F(GameSoundsTest, SwimmingIsLouderTheFasterTheFishGoes)
{
    makeSounds(0.8f, 0.0f);
    // A whole loop of the swimming's strokes at each pace, once its level has glided there.
    const auto levelAtPace = [this](float pace) {
        SoundFrame frame;
        frame.fishPosition = {0.0f, 0.0f, -10.0f};
        frame.swimPace = pace;
        play(frame, 0.8);
        return play(frame, 2.4).rms();
    };
    const double slow = levelAtPace(0.5f);
    const double cruising = levelAtPace(1.0f);
    const double boosting = levelAtPace(3.0f);
    const double still = levelAtPace(0.0f);
    EXPECT_GT(boosting, 1.5 * cruising);
    EXPECT_GT(cruising, 1.5 * slow);
    EXPECT_GT(slow, 0.003);
    EXPECT_LT(still, 0.01 * slow);
}

TEST_F(GameSoundsTest, TheDecisionGlidesTheSwimmingToSilenceThoughTheFishWasSwimming)
{
    SoundFrame swimming;
    swimming.fishPosition = {0.0f, 0.0f, -10.0f};
    swimming.swimPace = 1.0f;
    SoundFrame decided = swimming;  // a frozen fish's pace stays what it was as the game was decided
    decided.outcome = Outcome::Won;
    decided.fishFrozen = true;
    // Two references: the swimming going on undecided, and the decision with the fish resting
    // before it, which taken out of the decision after swimming leaves the swimming alone.
    makeSounds(0.8f, 0.0f);
    play(SoundFrame(swimming), 1.0);
    const Stereo undecided = play(swimming, 1.0);
    startAgain(0.8f, 0.0f);
    SoundFrame resting = swimming;
    resting.swimPace = 0.0f;
    play(resting, 1.0);
    const Stereo withoutSwimming = play(SoundFrame(decided), 1.0);

    startAgain(0.8f, 0.0f);
    play(swimming, 1.0);
    const Stereo swimmingOn = play(decided, 1.0).minus(withoutSwimming);
    ASSERT_GT(undecided.rms(), 0.005);
    EXPECT_GT(swimmingOn.first(0.03).rms(), 0.7 * undecided.first(0.03).rms()) << "a glide, not a cut";
    EXPECT_LT(swimmingOn.from(0.6).rms(), 0.05 * undecided.from(0.6).rms()) << "silent once it has glided down";
}

TEST_F(GameSoundsTest, BoostWhooshesAtTheFish)
{
    makeSounds(0.8f, 0.0f);
    SoundFrame boost;
    boost.fishPosition = {-8.0f, 0.0f, 0.0f};
    boost.boostStarted = true;
    const Stereo heard = play(boost, 0.8);
    EXPECT_GT(heard.rms(0), 0.02);
    EXPECT_GT(heard.rms(0), 2.0 * heard.rms(1)) << "on the fish's side, the left";
    EXPECT_EQ(play(boost, 0.5).from(0.05).peak(), 0.0f) << "and over, the next boost not begun";
}

struct PhraseCase {
    const char* name;
    Outcome outcome;
    bool rises;  // its last notes higher than its first, or lower
};

void PrintTo(const PhraseCase& phrase, std::ostream* stream)
{
    *stream << phrase.name;
}

class GameSoundsPhraseTest : public GameSoundsTest, public ::testing::WithParamInterface<PhraseCase> {};

// The win runs up a major arpeggio to ring out an octave above its first note; the loss falls
// down a minor chord to end an octave below its first.
TEST_P(GameSoundsPhraseTest, TheOutcomesPhraseGoesItsWay)
{
    makeSounds(0.8f, 0.0f);
    SoundFrame decided;
    decided.outcome = GetParam().outcome;
    const Stereo heard = play(decided, 1.5);
    const double first = heard.first(0.15).roughPitch();
    const double last = heard.between(0.95, 1.4).roughPitch();
    EXPECT_GT(heard.first(1.0).rms(), 0.02);
    if (GetParam().rises) {
        EXPECT_GT(last, 1.5 * first) << "Hz";
    } else {
        EXPECT_LT(last, 0.75 * first) << "Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GameSoundsPhraseTest,
                         ::testing::Values(PhraseCase{"WonRises", Outcome::Won, true},
                                           PhraseCase{"LostFalls", Outcome::Lost, false}),
                         [](const ::testing::TestParamInfo<PhraseCase>& info) { return info.param.name; });

TEST_F(GameSoundsTest, TheEndCountdownsLastSecondFadesOut)
{
    // The same phrase and ambience with no end near: the reference at full level.
    SoundFrame decided;
    decided.outcome = Outcome::Lost;
    decided.endCountdown = 20.0f;
    makeSounds(0.8f, 1.0f);
    play({}, 0.3);
    const Stereo unfaded = play(decided, 2.3);

    startAgain(0.8f, 1.0f);
    play({}, 0.3);
    decided.endCountdown = 2.0f;
    const Stereo heard = play(decided, 2.3);
    const size_t updates = heard.frames() / static_cast<size_t>(framesPerUpdate);
    for (size_t k = 0; k < updates; ++k) {
        const double countdown = 2.0 - static_cast<double>(k) / 60.0;
        EXPECT_NEAR(levelAt(heard, unfaded, (k + 1) * framesPerUpdate), std::clamp(countdown, 0.0, 1.0), 0.01)
            << "the update at " << countdown << " s of the countdown";
    }
    EXPECT_EQ(heard.from(2.05).peak(), 0.0f) << "over";
}

struct NewGameCase {
    const char* name;
    bool paused;  // the last game paused as the new one begins
};

void PrintTo(const NewGameCase& newGame, std::ostream* stream)
{
    *stream << newGame.name;
}

class GameSoundsNewGameTest : public GameSoundsTest, public ::testing::WithParamInterface<NewGameCase> {
protected:
    // What is heard from the new game's start, after a game of frames like `lastGame`, paused at
    // its end if the case says so.
    Stereo newGameAfter(SoundFrame lastGame)
    {
        play({}, 0.3);
        play(lastGame, 0.3);
        if (GetParam().paused) {
            SoundFrame pausedFrame;
            pausedFrame.paused = true;
            play(pausedFrame, 0.3);
        }
        sounds->startNewGame();
        return play({}, 1.0);
    }
};

// A new game begins as the last one ends, its sounds ringing: the mines' explosions, the chime,
// the boost, the swimming, the loss; they end with it, and so do those a pause is holding.
TEST_P(GameSoundsNewGameTest, ANewGameStartsWithTheAmbienceAlone)
{
    makeSounds(0.8f, 0.5f);
    const Stereo ambienceAlone = newGameAfter({});

    startAgain(0.8f, 0.5f);
    const glm::vec3 mines[] = {{0.0f, 0.0f, -3.0f}, {2.0f, 0.0f, -3.0f}};
    const glm::vec3 starfish[] = {{-1.0f, 0.0f, -4.0f}};
    SoundFrame ringing;
    ringing.fishPosition = {0.0f, 0.0f, -5.0f};
    ringing.swimPace = 3.0f;
    ringing.boostStarted = true;
    ringing.minesTouched = mines;
    ringing.starfishTouched = starfish;
    ringing.outcome = Outcome::Lost;
    const Stereo heard = newGameAfter(ringing);

    const double ambience = ambienceAlone.rms();
    ASSERT_GT(ambience, 0.01);
    // The device lets the stopped sounds die away over its next mix, the new game's first frame.
    const double firstFrame = 1.0 / 60.0;
    EXPECT_LT(heard.minus(ambienceAlone).from(firstFrame).rms(), 0.001 * ambience) << "nothing of the last game";
}

INSTANTIATE_TEST_SUITE_P(LastGames, GameSoundsNewGameTest,
                         ::testing::Values(NewGameCase{"Playing", false}, NewGameCase{"Paused", true}),
                         [](const ::testing::TestParamInfo<NewGameCase>& info) { return info.param.name; });

TEST_F(GameSoundsTest, AMissingSoundStaysSilentAndTheOthersPlay)
{
    AssetSandbox sandbox({"assets/sounds/ambience.wav", "assets/sounds/swim.wav", "assets/sounds/boost.wav",
                          "assets/sounds/explosion.wav", "assets/sounds/win.wav", "assets/sounds/lose.wav",
                          "assets/sounds/tick.wav", "assets/sounds/click.wav"});
    StdoutCapture capture;
    sounds = std::make_unique<GameSounds>(*device, 0.8f, 0.0f);
    EXPECT_EQ(capture.text(), "ERROR: Failed to load sound 'assets/sounds/chime.wav': No such file\n");
    const glm::vec3 place[] = {{0.0f, 0.0f, -4.0f}};
    SoundFrame starfish;
    starfish.starfishTouched = place;
    EXPECT_EQ(play(starfish, 0.5).peak(), 0.0f);
    SoundFrame mine;
    mine.minesTouched = place;
    EXPECT_GT(play(mine, 0.5).rms(), 0.02);
}

} // namespace
