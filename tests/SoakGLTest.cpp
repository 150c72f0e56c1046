#include "app/Camera.h"
#include "app/Game.h"
#include "input/Input.h"
#include "effects/Particle.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <malloc.h>

#include <cmath>
#include <random>
#include <sstream>

// The whole game in this process for a long, erratic session: random steering, turns, wheel and
// function keys through the game's own input callbacks, bursts going off, and frame times from
// zero to an hour. Nothing may turn into NaN or leave the tank, and once the bursts have died the
// memory in use must not have grown.

namespace {

constexpr int sessionFrames = 100000;
constexpr int drawEvery = 2500;             // frames; drawing costs a software renderer dearly
constexpr float tankMargin = 1.0f;          // world units the fish's centre may stray past a wall
constexpr size_t memorySlack = 64 * 1024;   // bytes; a single leaked burst is several times this
constexpr int endlessLives = 1000000;
constexpr double uptimeClock = 200.0 * 86400.0;  // seconds of GLFW's clock at the first frame of the uptime test
constexpr double uptimeFrameLength = 0.001;      // seconds per frame of the uptime test
constexpr int uptimeFrames = 250;                // a quarter second of such frames

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships the runtime but not this header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes allocated and not yet freed, as the allocator in use counts them.
size_t allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool insideTank(const glm::vec3& p)
{
    return std::abs(p.x) <= 50.0f + tankMargin && std::abs(p.z) <= 50.0f + tankMargin && p.y >= -50.0f - tankMargin
        && p.y <= 30.0f + tankMargin;
}

// A player who cannot make up their mind, on a machine that cannot keep time.
class ErraticPlayer {
public:
    explicit ErraticPlayer(unsigned seed) : random(seed) {}

    float frameTime()
    {
        const int kind = pick(100);
        if (kind < 10) {
            return 0.0f;
        }
        if (kind < 40) {
            return 1.0f / 60.0f;
        }
        if (kind < 80) {
            return uniform(0.0001f, 0.3f);
        }
        if (kind < 97) {
            return uniform(0.3f, 5.0f);
        }
        return uniform(60.0f, 3600.0f);  // the machine slept
    }

    // Keys stay held for a while, then another combination.
    const HeldKeys& keys()
    {
        if (pick(30) == 0) {
            held = {pick(2) == 0, pick(4) == 0, pick(4) == 0, pick(4) == 0, pick(3) == 0};
        }
        return held;
    }

    // Now and then an event through the callbacks that GLFW would call while polling.
    void input(GLFWwindow* window)
    {
        switch (pick(40)) {
        case 0: onMouseButton(window, GLFW_MOUSE_BUTTON_LEFT, pick(2) == 0 ? GLFW_PRESS : GLFW_RELEASE, 0); break;
        case 1:
        case 2:
        case 3: onCursorPos(window, uniform(-2000.0f, 2000.0f), uniform(-2000.0f, 2000.0f)); break;
        case 4: onScroll(window, 0.0, uniform(-30.0f, 30.0f)); break;
        case 5: onKey(window, GLFW_KEY_F1 + pick(6), 0, pick(2) == 0 ? GLFW_PRESS : GLFW_RELEASE, 0); break;
        default: break;
        }
    }

    bool burstNow() { return pick(400) == 0; }

    glm::vec3 somewhereInTheTank() { return {uniform(-50.0f, 50.0f), uniform(-50.0f, 30.0f), uniform(-50.0f, 50.0f)}; }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

    std::mt19937 random;
    HeldKeys held;
};

class SoakGLTest : public GameTestContext {
protected:
    void SetUp() override
    {
        GameTestContext::SetUp();
        // A session that never ends: the mines cannot take the last life, the starfish never win it.
        game.player->health = endlessLives;
        game.player->starfishCount = -endlessLives;
    }

    // Plays `frames` frames; stops at the first frame that breaks the invariants and says which.
    void play(ErraticPlayer& player, int frames, bool withBursts)
    {
        for (int i = 0; i < frames; ++i) {
            player.input(window());
            if (withBursts && player.burstNow()) {
                const ParticleSystem& system = i % 2 == 0 ? game.world->fireSystem : game.world->starSystem;
                system.generateParticles(player.somewhereInTheTank());
            }
            const float deltaTime = player.frameTime();
            frame(deltaTime, player.keys(), ++framesPlayed % drawEvery == 0);
            const glm::vec3 fish = game.player->position();
            ASSERT_TRUE(finite(fish) && finite(game.camera->position) && finite(game.player->front))
                << "frame " << framesPlayed << " of " << deltaTime << " s: fish " << describe(fish) << ", camera "
                << describe(game.camera->position);
            ASSERT_TRUE(insideTank(fish)) << "frame " << framesPlayed << " of " << deltaTime << " s: fish at "
                                          << describe(fish) << ", speed " << game.player->movementSpeed;
        }
    }

    // Quiet frames until every particle has died; the longest life is twice the fire's average.
    void letBurstsDie()
    {
        for (int i = 0; i < 600 && !liveParticles.empty(); ++i) {
            frame(1.0f / 60.0f, {}, false);
        }
        ASSERT_TRUE(liveParticles.empty()) << liveParticles.size() << " particles still alive";
    }

    static std::string describe(const glm::vec3& v)
    {
        std::ostringstream text;
        text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
        return text.str();
    }

    int framesPlayed = 0;
};

TEST_F(SoakGLTest, AHundredThousandErraticFramesKeepEverythingFiniteInsideTheTankAndMemoryFlat)
{
    ErraticPlayer player(20240611);
    // The first half fills every cache and pool to its working size.
    ASSERT_NO_FATAL_FAILURE(play(player, sessionFrames / 2, true));
    ASSERT_NO_FATAL_FAILURE(letBurstsDie());
    const size_t settled = allocatedBytes();
    ASSERT_NO_FATAL_FAILURE(play(player, sessionFrames / 2, true));
    ASSERT_NO_FATAL_FAILURE(letBurstsDie());
    EXPECT_LE(allocatedBytes(), settled + memorySlack) << "bytes in use after the first half: " << settled;
    EXPECT_EQ(game.hud->fpsText.find("nan"), std::string::npos) << game.hud->fpsText;
}

// Frame times come from the main loop's clock readings, 200 days after GLFW started, a millisecond
// apart. In a float those readings step by two seconds; the frames here are two thousand times
// shorter. The clock is the test's own, so the frames are the same on any machine.
TEST_F(SoakGLTest, MonthsOfUptimeStillMoveTheFishAndShowAFrameRate)
{
    const glm::vec3 start = game.player->position();
    double clock = uptimeClock;
    for (int frames = 1; frames <= uptimeFrames; ++frames) {
        const double previousClock = clock;
        clock = uptimeClock + frames * uptimeFrameLength;
        frameAt(frameTimeBetween(previousClock, clock), HeldKeys{.forward = true}, false);
        ASSERT_GT(time.deltaTime, 0.0f) << "frame " << frames;
        ASSERT_EQ(game.hud->fpsText.find("inf"), std::string::npos) << "frame " << frames;
    }
    // A quarter second of swimming made of such frames, not of a few long ones.
    EXPECT_GT(glm::length(game.player->position() - start), 1.0f);
}

} // namespace
