#include "app/Game.h"
#include "game/Player.h"
#include "input/Input.h"
#include "physics/BodyKind.h"
#include "physics/PhysicsHandler.h"
#include "support/GameTestContext.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A new game puts back the starfish the last one collected, not only its mines: drawn, touchable
// and uncounted again.

namespace {

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

class NewGameGLTest : public GameTestContext {
protected:
    void release(int key) { onKey(window(), key, 0, GLFW_RELEASE, 0); }

    // Swims forward, undrawn, until `done` holds or the game is decided; whether `done` holds.
    template <class Condition>
    bool swimUntil(Condition done)
    {
        for (int i = 0; i < 240 && !done() && !game.world->won && !game.world->lost; ++i) {
            frame(frameTime, {.forward = true}, false);
        }
        return done();
    }

    // Pixels of the window's top right, where the HUD shows a starfish icon per starfish collected,
    // that change when the HUD key hides the HUD: the icons drawn now.
    size_t starfishIconPixels()
    {
        const std::vector<glm::u8vec4> shown = redraw();
        release(GLFW_KEY_F5);
        const std::vector<glm::u8vec4> hidden = redraw();
        release(GLFW_KEY_F5);
        const glm::ivec2 size = game.frameSize;
        size_t changed = 0;
        for (int y = size.y * 85 / 100; y < size.y; ++y) {  // rows bottom to top
            for (int x = size.x * 70 / 100; x < size.x; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
                changed += shown[i] != hidden[i] ? 1 : 0;
            }
        }
        return changed;
    }

    // The models of every starfish in the tank, the level's and the test's.
    std::vector<const Drawable*> everyStarfish() const
    {
        std::vector<const Drawable*> starfish;
        for (const auto& [object, kind] : physics().bodyKinds) {
            if (kind == bodyKind::star) {
                starfish.push_back(game.world->modelsByObject.at(object));
            }
        }
        return starfish;
    }

    static size_t timesDrawn(const Drawable* model)
    {
        const std::vector<Drawable*>& drawn = game.world->texturedModels;
        return static_cast<size_t>(std::count(drawn.begin(), drawn.end(), model));
    }

    int collisionObjects() const { return physics().dynamicsWorld->getNumCollisionObjects(); }
};

TEST_F(NewGameGLTest, EveryStarfishCollectedIsBackDrawnTouchableAndUncounted)
{
    // On the fish's way: two starfish, a mine, and three more starfish that win the game.
    for (int i = 0; i < 2; ++i) {
        addStar(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -4.0f), 1.0f);
    }
    addBomb(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -9.0f), 1.0f);
    for (int i = 0; i < 3; ++i) {
        addStar(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -14.0f), 1.0f);
    }
    const auto starfish = everyStarfish();
    ASSERT_EQ(starfish.size(), 10u) << "the level's five and the test's";
    const size_t modelsAtStart = game.world->texturedModels.size();
    const int objectsAtStart = collisionObjects();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first game" : "a new game");
        EXPECT_EQ(game.player->starfishCount, 0);
        ASSERT_TRUE(swimUntil([] { return game.player->starfishCount == 2; })) << "the first two are there to take";
        if (round == 0) {
            EXPECT_GT(starfishIconPixels(), 200u) << "two icons";
        }
        ASSERT_TRUE(swimUntil([] { return game.player->health == Player::startHealth - 1; })) << "the mine is there";
        ASSERT_TRUE(swimUntil([] { return game.world->won; })) << "and the three that win";
        EXPECT_EQ(game.player->starfishCount, 5);
        EXPECT_EQ(collisionObjects(), objectsAtStart - 6) << "what the fish took left the world";
        EXPECT_EQ(game.world->texturedModels.size(), modelsAtStart - 6) << "and is no longer drawn";

        frame(frameTime, {}, false);
        release(GLFW_KEY_ENTER);
        frame(frameTime, {}, false);
        ASSERT_FALSE(game.world->won) << "a new game, undecided";
        EXPECT_EQ(game.player->starfishCount, 0);
        EXPECT_EQ(game.player->health, Player::startHealth);
        EXPECT_EQ(collisionObjects(), objectsAtStart) << "every starfish and the mine are in the world again";
        for (const Drawable* model : starfish) {
            EXPECT_EQ(timesDrawn(model), 1u) << "every starfish is drawn again, once";
        }
        EXPECT_EQ(game.world->texturedModels.size(), modelsAtStart);
        EXPECT_EQ(starfishIconPixels(), 0u) << "no starfish icon in the new game";
    }
}

} // namespace
