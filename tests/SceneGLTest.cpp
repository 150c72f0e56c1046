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
