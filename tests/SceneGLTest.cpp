#include "app/Game.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using SceneGLTest = GameTestContext;

TEST_F(SceneGLTest, StartUpFurnishesTheWholeTankSilently)
{
    EXPECT_EQ(startupOutput, "");
    // Besides the fish's ghost: 6 planes, 9 mines, 5 starfish, 6 cylinders, 3 spheres, 4 static
    // triangle meshes and 13 stones.
    EXPECT_EQ(physics().dynamicsWorld->getNumCollisionObjects(), 47);
    std::map<std::string, int> kinds;
    for (const auto& [object, kind] : physics().bodyKinds) {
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
    EXPECT_EQ(world.geometriesByObject.at(physics().ghostObject.get()), &world.characterView);
}

// The world alone, drawn into the window with blending on or off as it finds it.
std::vector<unsigned char> drawWorld(bool blending, bool collisionShapes)
{
    game.world->showCollisionShapes = collisionShapes;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    game.world->draw();
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, blending) << "the world changed the blending it found";
    std::vector<unsigned char> pixels(800 * 800 * 4);
    glReadPixels(0, 0, 800, 800, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differingPixels(const std::vector<unsigned char>& one, const std::vector<unsigned char>& other)
{
    int differing = 0;
    for (size_t i = 0; i < one.size(); i += 4) {
        differing += one[i] != other[i] || one[i + 1] != other[i + 1] || one[i + 2] != other[i + 2];
    }
    return differing;
}

TEST_F(SceneGLTest, OnlyTheCollisionViewsBlend)
{
    frame(1.0f / 60.0f, {}, false);
    // The scene's shaders write opaque colour, so the blending the HUD leaves on changes nothing...
    EXPECT_EQ(differingPixels(drawWorld(true, false), drawWorld(false, false)), 0);
    // ...while every collision view is see-through where it is on. The views of the tank's walls and
    // of the mines cover a good part of the window; the fish's own view, drawn last, alone would not.
    EXPECT_GT(differingPixels(drawWorld(true, true), drawWorld(false, true)), 800 * 800 / 20);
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
