#include "app/Game.h"
#include "input/Input.h"
#include "audio/GameSounds.h"
#include "support/GameTestContext.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>

// The whole game in this process, its sound mixed by a loopback device one frame's worth at a
// time: what the player hears follows what happens in the frames.

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int framesPerFrame = 735;  // stereo frames of sound in a 1/60 s frame at 44.1 kHz
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

struct Heard {
    double left = 0.0;        // RMS of each channel
    double right = 0.0;
    double brightness = 0.0;  // RMS of the step between samples: the high frequencies
    float peak = 0.0f;
};

class SoundGLTest : public GameTestContext {
protected:
    // Plays `count` undrawn frames with `keys` held, each followed by its share of sound.
    Heard play(int count, const HeldKeys& keys = {})
    {
        std::vector<float> all;
        for (int i = 0; i < count; ++i) {
            frame(frameTime, keys, false);
            const std::vector<float> heard = listen(framesPerFrame);
            all.insert(all.end(), heard.begin(), heard.end());
        }
        Heard result;
        double steps = 0.0;
        for (size_t i = 0; i < all.size(); i += 2) {
            result.left += all[i] * all[i];
            result.right += all[i + 1] * all[i + 1];
            result.peak = std::max({result.peak, std::abs(all[i]), std::abs(all[i + 1])});
            if (i >= 2) {
                steps += (all[i] - all[i - 2]) * (all[i] - all[i - 2]);
            }
        }
        const double frames = static_cast<double>(all.size() / 2);
        result.left = std::sqrt(result.left / frames);
        result.right = std::sqrt(result.right / frames);
        result.brightness = std::sqrt(steps / frames);
        return result;
    }

    void release(int key) { onKey(window(), key, 0, GLFW_RELEASE, 0); }
};

TEST_F(SoundGLTest, TheGameSoundsFromItsFirstFrameWithoutALine)
{
    EXPECT_EQ(startupOutput, "");
    ASSERT_NE(game.sounds, nullptr);
    const Heard heard = play(30);
    EXPECT_GT(heard.left, 0.01);
    EXPECT_LT(heard.peak, 1.0f);
}

TEST_F(SoundGLTest, StarfishTouchedRingsItsChimeInTheNextFrames)
{
    const Heard before = play(20);
    addStar(modelFiles, fishStart + glm::vec3(0.5f, 0.0f, -0.5f), 0.35f);
    const Heard after = play(5);
    ASSERT_EQ(game.player->starfishCount, 1);
    EXPECT_GT(after.brightness, 4.0 * before.brightness);
}

// The ambience, the same on both sides, left out.
class SoundWithoutAmbienceGLTest : public SoundGLTest {
protected:
    SoundWithoutAmbienceGLTest() { startSettings.ambience = 0.0f; }
};

TEST_F(SoundWithoutAmbienceGLTest, MineLeftOfTheCameraIsLouderOnTheLeft)
{
    addBomb(modelFiles, fishStart + glm::vec3(-2.5f, 0.0f, 0.0f), 2.0f);
    const Heard heard = play(20);
    ASSERT_EQ(game.player->health, 2);
    EXPECT_GT(heard.left, 1.3 * heard.right) << heard.left << " " << heard.right;
}

// The player wins swimming and keeps W held: the fish hangs still, and so does its swimming.
TEST_F(SoundWithoutAmbienceGLTest, TheWinningFishFallsSilentThoughItsKeyIsStillHeld)
{
    const HeldKeys forward{.forward = true};
    play(30, forward);
    const Heard swimming = play(30, forward);
    for (int starfish = 0; starfish < 5; ++starfish) {
        addStar(modelFiles, game.player->position() + glm::vec3(0.5f, 0.0f, -0.5f), 0.35f);
        play(1, forward);
    }
    ASSERT_TRUE(game.world->won);
    play(150, forward);  // the win's phrase and the last chime ring out
    const Heard afterTheWin = play(40, forward);
    ASSERT_GT(game.world->endCountdown, 1.0f) << "before the end's fade";
    ASSERT_GT(swimming.left, 0.005);
    EXPECT_LT(afterTheWin.left, 0.01 * swimming.left);
}

// Three mines ahead lose the game at once while their blasts and the loss's phrase ring; Enter
// starts a new game, in which none of them goes on.
TEST_F(SoundWithoutAmbienceGLTest, ANewGameStartsSilentWhileTheLastGamesBlastsStillRing)
{
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        addBomb(modelFiles, fishStart + glm::vec3(x, 0.0f, -4.0f), 1.0f);
    }
    for (int i = 0; i < 60 && !game.world->lost; ++i) {
        play(1, {.forward = true});
    }
    ASSERT_TRUE(game.world->lost);
    const Heard ringing = play(10);
    ASSERT_GT(ringing.left, 0.01);
    release(GLFW_KEY_ENTER);
    ASSERT_FALSE(game.world->lost) << "a new game";
    play(2);  // the stopped sounds' last block
    const Heard newGame = play(20);
    EXPECT_LT(newGame.left, 0.01 * ringing.left);
}

TEST_F(SoundGLTest, PauseSilencesMuteSilencesAndBothComeBack)
{
    play(10);
    release(GLFW_KEY_P);
    play(5);  // the pause's ramp down over 50 ms of sound, and the device's glide into its last step
    EXPECT_EQ(play(20).peak, 0.0f) << "paused";
    release(GLFW_KEY_P);
    EXPECT_GT(play(20).left, 0.01) << "resumed";
    release(GLFW_KEY_M);
    play(2);
    EXPECT_EQ(play(20).peak, 0.0f) << "muted";
    release(GLFW_KEY_M);
    EXPECT_GT(play(20).left, 0.01) << "unmuted";
}

} // namespace
