#include "app/Game.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using SceneGLTest = GameTestContext;

TEST_F(SceneGLTest, StartUpFurnishesTheWholeTankSilently)
{
    EXPECT_EQ(startupOutput, "");
    // Besides the fish's ghost: 6 planes, 9 mines, 5 starfish, 6 cylinders, 3 spheres, 4 static
    // triangle meshes and 13 stones.
    EXPECT_EQ(physics->dynamicsWorld->getNumCollisionObjects(), 47);
    std::map<std::string, int> kinds;
    for (const auto& [object, kind] : physics->bodyKinds) {
        ++kinds[kind];
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Static Plane", 6},
                                                 {"Bomb", 9},
                                                 {"Star", 5},
                                                 {"Rigid Cylinder", 6},
                                                 {"Rigid Sphere", 3},
                                                 {"Complex Static Model", 4},
                                                 {"Complex Dynamic Model", 13}}));
}

TEST_F(SceneGLTest, ListsAndMapsHoldWhatThePlacementsFiled)
{
    const WorldHandler& world = *game.world;
    EXPECT_EQ(world.dynamicBodies.size(), 13u);
    EXPECT_EQ(world.dynamicModels.size(), 13u);
    EXPECT_EQ(world.lightmappedModels.size(), 9u);
    EXPECT_EQ(world.proceduralModels.size(), 1u);  // the second coral table
    // Mines, starfish, the lamp panel and five seagrass clumps.
    EXPECT_EQ(world.texturedModels.size(), 9u + 5u + 1u + 5u);
    // Planes, mines, starfish, cylinders and spheres.
    EXPECT_EQ(world.collisionViews.size(), 6u + 9u + 5u + 6u + 3u);
    EXPECT_EQ(world.modelsByObject.size(), 14u);
    EXPECT_EQ(world.geometriesByObject.size(), 29u + 1u);  // and the fish's own view
    EXPECT_EQ(world.geometriesByObject.at(physics->ghostObject.get()), &world.characterView);
}

} // namespace

namespace {

struct StoneLanding {
    size_t first;       // index among the dynamic bodies, in placement order
    size_t count;
    const char* below;  // what they fall onto first
    float lowest;       // the rest height of a centre on it lies between these, world units
    float highest;
};

// A stone that rolls off what it fell on comes to rest on the sand (the large stone dropped at the
// big stone's west edge does, after rolling for a while).
constexpr float floorRestLowest = -50.0f;
constexpr float floorRestHighest = -48.5f;

TEST_F(SceneGLTest, EverySmallStoneComesToRestOnWhatLiesBelowIt)
{
    for (int frameIndex = 0; frameIndex < 20 * 60; ++frameIndex) {
        frame(1.0f / 60.0f, {}, false);
    }
    redraw();
    const WorldHandler& world = *game.world;
    const StoneLanding landings[] = {
        {0, 5, "the tank floor", floorRestLowest, floorRestHighest},
        {5, 4, "the driftwood's top", -12.5f, -10.0f},
        {9, 4, "the big stone", -26.0f, -22.0f},
    };
    for (const StoneLanding& landing : landings) {
        for (size_t i = landing.first; i < landing.first + landing.count; ++i) {
            const btRigidBody& stone = *world.dynamicBodies[i];
            const float height = stone.getCenterOfMassPosition().y();
            const bool onIt = height > landing.lowest && height < landing.highest;
            const bool onTheFloor = height > floorRestLowest && height < floorRestHighest;
            EXPECT_TRUE(onIt || onTheFloor) << "stone " << i << " rests at y " << height << ", not on "
                                            << landing.below << " or the floor";
            EXPECT_LT(stone.getLinearVelocity().length(), 0.05f) << "stone " << i << " at rest";
            // Each model is drawn where its body is.
            EXPECT_EQ(world.dynamicModels[i]->getModelMatrix(), bodyMatrix(stone)) << i;
        }
    }
}

} // namespace
