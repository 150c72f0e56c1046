#include "app/Game.h"
#include "effects/Particle.h"
#include "hud/Hud.h"
#include "hud/GuiRenderer.h"
#include "support/GameTestContext.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

// The real game with extra mines and starfish placed right at the fish, so one frame touches them.
class RulesGLTest : public GameTestContext {
protected:
    // The object most recently placed, as the physics filed it.
    const btCollisionObject* lastPlaced() const
    {
        const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
        return objects[objects.size() - 1];
    }

    bool inWorld(const btCollisionObject* object) const
    {
        const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
        return objects.findLinearSearch(const_cast<btCollisionObject*>(object)) < objects.size();
    }

    static bool listed(const std::vector<Drawable*>& list, const Drawable* drawable)
    {
        return std::find(list.begin(), list.end(), drawable) != list.end();
    }
};

TEST_F(RulesGLTest, TouchedMineCostsALifeBurstsOnceAtItsCentreAndVanishes)
{
    const glm::vec3 mineCentre = fishStart + glm::vec3(0.0f, 0.0f, -2.5f);
    addBomb(modelFiles, mineCentre, 2.0f);
    const btCollisionObject* mine = lastPlaced();
    WorldHandler& world = *game.world;
    const Drawable* model = world.modelsByObject.at(mine);
    const Drawable* view = world.geometriesByObject.at(mine);
    ASSERT_TRUE(listed(world.texturedModels, model));

    frame(frameTime);
    EXPECT_EQ(game.player->health, 2);
    EXPECT_FALSE(inWorld(mine));
    EXPECT_FALSE(listed(world.texturedModels, model));
    EXPECT_FALSE(listed(world.collisionViews, view));
    ASSERT_EQ(liveParticles.size(), 100u);
    for (const auto& particle : liveParticles) {
        // Born at the centre and advanced once in the same frame.
        const glm::vec3 born = particle->position - particle->velocity;
        EXPECT_NEAR(glm::distance(born, mineCentre), 0.0f, 1e-4f);
        EXPECT_EQ(particle->texture, &world.fireAtlas);
    }

    for (int i = 0; i < 30; ++i) {
        frame(frameTime, {}, false);
    }
    EXPECT_EQ(game.player->health, 2) << "counted once";
    EXPECT_FALSE(world.lost);
}

TEST_F(RulesGLTest, TouchedStarfishCountsWithASparkleBurst)
{
    addStar(modelFiles, fishStart + glm::vec3(0.5f, 0.0f, -0.5f), 0.35f);
    frame(frameTime);
    EXPECT_EQ(game.player->starfishCount, 1);
    ASSERT_EQ(liveParticles.size(), 50u);
    EXPECT_EQ(liveParticles.front()->texture, &game.world->starTexture);
}

TEST_F(RulesGLTest, ThirdMineLosesFreezesAndEndsFiveSecondsLater)
{
    for (int mine = 0; mine < 3; ++mine) {
        addBomb(modelFiles, game.player->position() + glm::vec3(0.0f, 0.0f, -2.5f), 2.0f);
        frame(frameTime);
        EXPECT_EQ(game.player->health, 2 - mine);
    }
    WorldHandler& world = *game.world;
    EXPECT_TRUE(world.lost);
    EXPECT_FALSE(world.won);
    EXPECT_TRUE(game.player->frozen);
    EXPECT_EQ(world.endCountdown, 5.0f) << "the deciding frame does not count down";

    const glm::vec3 frozenAt = game.player->position();
    for (int second = 0; second < 4; ++second) {
        frame(1.0f, {.forward = true}, false);
        EXPECT_FALSE(world.finished) << second;
    }
    frame(1.0f, {.forward = true});
    EXPECT_TRUE(world.finished);
    EXPECT_EQ(game.player->position(), frozenAt) << "a frozen fish no longer swims";
}

TEST_F(RulesGLTest, TheFifthStarfishWinsFromItsFrameAndFourPlayOn)
{
    WorldHandler& world = *game.world;
    const auto collectOne = [this] {
        addStar(modelFiles, game.player->position() + glm::vec3(0.5f, 0.0f, -0.5f), 0.35f);
        frame(frameTime, {}, false);
    };
    for (int starfish = 1; starfish <= 4; ++starfish) {
        collectOne();
        ASSERT_EQ(game.player->starfishCount, starfish);
        EXPECT_FALSE(world.won) << starfish << " starfish";
    }
    const glm::vec3 beforeSwimming = game.player->position();
    for (int i = 0; i < 10; ++i) {
        frame(frameTime, {.forward = true}, false);
    }
    EXPECT_FALSE(world.won);
    EXPECT_FALSE(game.player->frozen);
    EXPECT_GT(glm::distance(game.player->position(), beforeSwimming), 1.0f) << "four starfish: the fish swims on";
    EXPECT_EQ(world.endCountdown, 5.0f) << "no end is counted down before the game is decided";

    collectOne();
    EXPECT_EQ(game.player->starfishCount, 5);
    EXPECT_TRUE(world.won);
    EXPECT_FALSE(world.lost);
    EXPECT_TRUE(game.player->frozen);
    EXPECT_EQ(world.endCountdown, 5.0f) << "the deciding frame does not count down";
    frame(1.0f, {}, false);
    EXPECT_FLOAT_EQ(world.endCountdown, 4.0f);
    EXPECT_FALSE(world.finished);
}

// Pixels of the window image inside an image of the HUD that `wanted` holds for.
size_t countInside(const std::vector<glm::u8vec4>& image, const GuiTexture& place,
                   const std::function<bool(glm::u8vec4)>& wanted)
{
    size_t found = 0;
    for (int y = place.y; y < place.y + place.height; ++y) {
        for (int x = place.x; x < place.x + place.width; ++x) {
            found += wanted(image[static_cast<size_t>(y) * game.frameSize.x + x]) ? 1 : 0;
        }
    }
    return found;
}

// The lit segments of the bars and the starfish icon, told apart by their colours.
bool greenSegment(glm::u8vec4 p)
{
    return p.g > p.r + 60 && p.g > p.b + 60;
}

bool yellowSegment(glm::u8vec4 p)
{
    return p.r > 150 && p.g > 110 && p.b + 80 < p.g;
}

bool starfishOrange(glm::u8vec4 p)
{
    return p.r > 180 && p.r > p.g + 50 && p.g > p.b + 30;
}

TEST_F(RulesGLTest, TheHudShowsTheLostLifeAndTheCollectedStarfish)
{
    const GuiRenderer& gui = game.hud->guiRenderer;
    const GuiTexture& bar = gui.healthBars[3];
    const GuiTexture& firstIcon = gui.starfishIcons[0];
    const GuiTexture& secondIcon = gui.starfishIcons[1];
    // Each touch in a frame of its own; the burst it sets off is put out before the frame is drawn
    // again, so that only the HUD has changed on screen.
    const auto touchAndShow = [this] {
        frame(frameTime, {}, false);
        liveParticles.clear();
        return redraw();
    };
    const std::vector<glm::u8vec4> atStart = redraw();
    addBomb(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -2.5f), 2.0f);
    const std::vector<glm::u8vec4> afterTheMine = touchAndShow();
    addStar(modelFiles, fishStart + glm::vec3(0.5f, 0.0f, -0.5f), 0.35f);
    const std::vector<glm::u8vec4> afterTheStarfish = touchAndShow();
    ASSERT_EQ(game.player->health, 2);
    ASSERT_EQ(game.player->starfishCount, 1);

    // Full health shows three green segments; one life less, two yellow ones.
    const size_t segment = static_cast<size_t>(bar.width * bar.height) / 8;
    EXPECT_GT(countInside(atStart, bar, greenSegment), 2 * segment);
    EXPECT_EQ(countInside(atStart, bar, yellowSegment), 0u);
    EXPECT_EQ(countInside(afterTheMine, bar, greenSegment), 0u);
    EXPECT_GT(countInside(afterTheMine, bar, yellowSegment), segment);
    // No starfish icon at first, the first one once a starfish is collected: its orange arms cover
    // well over a tenth of its square.
    const size_t icon = static_cast<size_t>(firstIcon.width * firstIcon.height) / 10;
    EXPECT_LT(countInside(afterTheMine, firstIcon, starfishOrange), icon / 8);
    EXPECT_GT(countInside(afterTheStarfish, firstIcon, starfishOrange), icon);
    EXPECT_LT(countInside(afterTheStarfish, secondIcon, starfishOrange), icon / 8);
}

// A collected object's slot in the overlap list is taken by the last entry, which waits for the next
// frame; a scenery collider touched after the two keeps both of them in this frame's list.
void addColliderBehindTheFish()
{
    addCylinder(fishStart + glm::vec3(0.0f, 0.0f, 1.2f), 2.0f, 0.5f, 0.0f);
}

TEST_F(RulesGLTest, TwoMinesInOneFrameWithOneLifeLeftLoseOnce)
{
    game.player->health = 1;
    addBomb(modelFiles, fishStart + glm::vec3(-1.0f, 0.0f, -2.5f), 2.0f);
    addBomb(modelFiles, fishStart + glm::vec3(1.0f, 0.0f, -2.5f), 2.0f);
    addColliderBehindTheFish();
    frame(frameTime);
    EXPECT_EQ(game.player->health, -1);
    EXPECT_TRUE(game.world->lost);
    EXPECT_EQ(liveParticles.size(), 200u);
}

TEST_F(RulesGLTest, WinningAndLosingInOneFrameShowsTheWin)
{
    game.player->health = 1;
    game.player->starfishCount = 4;
    addStar(modelFiles, fishStart + glm::vec3(0.0f, 0.5f, -0.5f), 0.35f);
    addBomb(modelFiles, fishStart + glm::vec3(0.0f, 0.0f, -2.5f), 2.0f);
    addColliderBehindTheFish();
    frame(frameTime);
    EXPECT_TRUE(game.world->won);
    EXPECT_TRUE(game.world->lost);
    EXPECT_TRUE(game.player->frozen);
    liveParticles.clear();  // a clear view of the text
    expectEndText("YOU WON!", "You Lost...");
}

TEST_F(RulesGLTest, SceneryNeverChangesTheCounters)
{
    // A collider cylinder ahead of the fish and a static triangle mesh (a stone as large as the fish)
    // right beside it.
    addCylinder(fishStart + glm::vec3(0.0f, 0.0f, -1.5f), 2.0f, 1.0f, 0.0f);
    const btCollisionObject* cylinder = lastPlaced();
    addModel(modelFiles, "assets/models/smallstoneL/smallstone.obj", fishStart + glm::vec3(1.6f, 0.0f, 0.0f),
             glm::vec3(2.0f), VisualFlag::TexturedStatic, 1);
    const btCollisionObject* mesh = lastPlaced();
    ASSERT_EQ(physics().bodyKinds.at(mesh), "Complex Static Model");
    std::set<const btCollisionObject*> touched;
    for (int i = 0; i < 10; ++i) {
        frame(frameTime, {.forward = true}, false);
        touched.insert(physics().contacts.begin(), physics().contacts.end());
    }
    EXPECT_EQ(touched, (std::set<const btCollisionObject*>{cylinder, mesh})) << "both are touched";
    EXPECT_EQ(game.player->health, 3);
    EXPECT_EQ(game.player->starfishCount, 0);
    EXPECT_TRUE(liveParticles.empty());
}

} // namespace
