#include "app/Game.h"
#include "game/GameRound.h"
#include "app/GameClock.h"
#include "input/Input.h"
#include "effects/Particle.h"
#include "hud/Hud.h"
#include "support/GameTestContext.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

// Enter during the end countdown starts a new game in the same window, from what start-up made.

namespace {

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

// Names of live GL objects of the kinds the game makes, counted up to a bound far above its own.
int liveGlObjects()
{
    int live = 0;
    for (GLuint name = 1; name < 4096; ++name) {
        live += glIsBuffer(name) + glIsTexture(name) + glIsVertexArray(name) + glIsFramebuffer(name)
                + glIsRenderbuffer(name) + glIsProgram(name) + glIsShader(name);
    }
    return live;
}

// Resident memory outside the heap's own segment, which heapBytesInUse accounts for: a heap that
// stays the same size may still spread over more of its segment as the order of its threads'
// allocations changes, and a slow machine changes it.
long residentKilobytesOutsideTheHeap()
{
    std::ifstream maps("/proc/self/smaps");
    long resident = 0;
    bool inHeap = false;
    for (std::string line; std::getline(maps, line);) {
        const std::string key = line.substr(0, line.find(' '));
        if (!key.ends_with(':')) {
            inHeap = line.ends_with("[heap]");  // a mapping's first line: its range, ..., its name
        } else if (key == "Rss:" && !inHeap) {
            resident += std::stol(line.substr(key.size()));
        }
    }
    return resident;
}

// Bytes the process's heap has handed out and not taken back, in every arena and mapped chunk.
size_t heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

class PlayAgainGLTest : public GameTestContext {
protected:
    void release(int key) { onKey(window(), key, 0, GLFW_RELEASE, 0); }

    // Three mines `distance` units in front of the fish. A new game puts them back with the rest.
    void placeThreeMinesAhead(float distance = 2.5f)
    {
        for (int mine = 0; mine < 3; ++mine) {
            addBomb(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -distance), 2.0f);
        }
    }

    // Frames, swimming forward if asked, until the game is lost (a frame lists each mine it
    // touches, some of them on the next).
    bool lose(bool draw = false, bool swim = false)
    {
        for (int tries = 0; tries < 120 && !game.world->lost; ++tries) {
            frame(frameTime, {.forward = swim}, draw);
        }
        return game.world->lost;
    }

    int collisionObjects() const { return physics().dynamicsWorld->getNumCollisionObjects(); }
};

TEST_F(PlayAgainGLTest, EnterDuringTheCountdownStartsAFreshGame)
{
    placeThreeMinesAhead();
    WorldHandler& world = *game.world;
    const size_t modelsAtStart = world.texturedModels.size();
    const int objectsAtStart = collisionObjects();
    ASSERT_TRUE(lose(true));
    frame(frameTime, {}, false);
    frame(frameTime, {}, false);
    ASSERT_LT(world.endCountdown, WorldHandler::endCountdownLength);
    ASSERT_FALSE(liveParticles.empty());
    game.player->turn(-200.0f, 0.0f);  // frozen: turns nothing, but the new game must face forward anyway

    release(GLFW_KEY_ENTER);
    EXPECT_FALSE(world.won || world.lost || world.finished);
    EXPECT_EQ(world.endCountdown, WorldHandler::endCountdownLength);
    EXPECT_EQ(game.player->health, 3);
    EXPECT_EQ(game.player->starfishCount, 0);
    EXPECT_FALSE(game.player->frozen);
    EXPECT_EQ(game.player->position(), fishStart);
    EXPECT_NEAR(game.player->front.z, -1.0f, 1e-6f);
    EXPECT_TRUE(liveParticles.empty());
    EXPECT_EQ(world.texturedModels.size(), modelsAtStart) << "the mines are drawn again";
    EXPECT_EQ(collisionObjects(), objectsAtStart) << "and are in the world again";
    EXPECT_EQ(game.round->simulatedTime(), 0.0);

    EXPECT_TRUE(lose()) << "the second game can be lost again";
    EXPECT_EQ(game.player->health, 0);
}

// The fish ends a lost game inside the last mine's box; the new game puts that mine back while the
// fish is back at its start, so the mine is not touched again.
TEST_F(PlayAgainGLTest, MinesTheFishSwamIntoAreNotTouchedAgainInTheNewGame)
{
    placeThreeMinesAhead(8.0f);
    ASSERT_TRUE(lose(false, true));
    const glm::vec3 lostAt = game.player->position();
    ASSERT_GT(glm::distance(lostAt, fishStart), 4.0f);
    for (int i = 0; i < 30; ++i) {
        frame(frameTime, {.forward = true}, false);
    }
    release(GLFW_KEY_ENTER);
    for (int i = 0; i < 30; ++i) {
        frame(frameTime, {}, false);
    }
    EXPECT_EQ(game.player->health, 3);
    EXPECT_TRUE(liveParticles.empty()) << "no burst";
    EXPECT_EQ(game.player->position(), fishStart);
    EXPECT_TRUE(lose(false, true)) << "the mines are there to swim into again";
}

TEST_F(PlayAgainGLTest, EnterOrRDoNothingWhileTheGameRunsOrAfterItFinished)
{
    addBomb(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -2.5f), 2.0f);
    frame(frameTime);
    ASSERT_EQ(game.player->health, 2);
    release(GLFW_KEY_ENTER);
    release(GLFW_KEY_R);
    EXPECT_EQ(game.player->health, 2) << "a game in play goes on";

    placeThreeMinesAhead();
    ASSERT_TRUE(lose());
    for (int second = 0; second < 6; ++second) {
        frame(1.0f, {}, false);
    }
    ASSERT_TRUE(game.world->finished);
    release(GLFW_KEY_R);
    EXPECT_TRUE(game.world->finished) << "a finished game stays finished";
}

TEST_F(PlayAgainGLTest, AHundredGamesLeaveNothingBehind)
{
    placeThreeMinesAhead();
    ASSERT_TRUE(lose());
    // What a game makes and lets go of: the bursts of its mines.
    const size_t burstBytes = liveParticles.size() * (sizeof(Particle) + sizeof(ParticleList::value_type));
    ASSERT_GT(burstBytes, 0u);
    release(GLFW_KEY_R);
    const int objects = collisionObjects();
    const int glObjects = liveGlObjects();
    size_t heap = 0;
    long resident = 0;
    for (int round = 0; round < 100; ++round) {
        if (round == 50) {
            // By now every list and cache of the game and of the driver has grown to what a game
            // needs; from here on a game that keeps nothing needs no more memory. The driver's
            // threads hold what a frame in flight needs until it is drawn.
            glFinish();
            heap = heapBytesInUse();
            resident = residentKilobytesOutsideTheHeap();
        }
        ASSERT_TRUE(lose(round % 10 == 0)) << round;
        frame(frameTime, {}, false);
        release(round % 2 == 0 ? GLFW_KEY_ENTER : GLFW_KEY_R);
        ASSERT_FALSE(game.world->lost) << round;
        EXPECT_EQ(collisionObjects(), objects) << round;
        EXPECT_TRUE(liveParticles.empty()) << round;
    }
    EXPECT_EQ(liveGlObjects(), glObjects);
    glFinish();
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps its own heap and holds freed memory in quarantine; its leak
    // check at exit stands in for these.
    (void)heap;
    (void)resident;
#else
    // The last fifty games may keep less than one game's bursts between them, so a game that kept a
    // fiftieth of its own (under a kilobyte) fails. The heap shows it: what a leak keeps comes
    // first from the heap's free pages, resident already, so resident memory stayed flat over
    // ninety games that each kept every burst. Resident memory, counted in pages, shows what the
    // driver maps outside the heap.
    EXPECT_LT(heapBytesInUse(), heap + burstBytes) << "bytes kept on the heap over the last fifty games";
    const long pageKilobytes = sysconf(_SC_PAGESIZE) / 1024;
    EXPECT_LT(residentKilobytesOutsideTheHeap() - resident, static_cast<long>(burstBytes / 1024) + pageKilobytes)
        << "kilobytes grown over the last fifty games";
#endif
}

} // namespace
