#include "app/Game.h"
#include "app/SceneLayout.h"
#include "support/GameTestContext.h"
#include "world/WorldHandler.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>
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

// Rows of the layout, counted from 0, that give the physics a body, with the kind of body.
struct BodyRows {
    size_t first;
    size_t last;
    const char* kind;
};

TEST_F(SceneGLTest, BodiesComeFromTheseRowsInPlacementOrder)
{
    // The tank (0), the lamp panel (1), the corals themselves (22, 26, 30, 32, 34) and the seagrass
    // (40 to 44) have no body.
    const BodyRows bodyRows[] = {
        {2, 7, "Static Plane"},          {8, 16, "Bomb"},          {17, 21, "Star"},
        {23, 25, "Rigid Cylinder"},      {27, 29, "Rigid Cylinder"}, {31, 31, "Rigid Sphere"},
        {33, 33, "Rigid Sphere"},        {35, 35, "Rigid Sphere"}, {36, 39, "Complex Static Model"},
        {45, 57, "Complex Dynamic Model"},
    };
    const auto rows = sceneLayout();
    const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
    ASSERT_EQ(objects.size(), 47);
    EXPECT_EQ(objects[0], physics().ghostObject.get());
    int next = 1;  // the bodies follow the fish's ghost in placement order, each at its row's position
    for (const BodyRows& range : bodyRows) {
        for (size_t row = range.first; row <= range.last; ++row) {
            ASSERT_LT(next, objects.size());
            const btCollisionObject* body = objects[next++];
            const btVector3& origin = body->getWorldTransform().getOrigin();
            EXPECT_EQ(glm::vec3(origin.x(), origin.y(), origin.z()), rows[row].position) << "row " << row;
            EXPECT_EQ(physics().bodyKinds.at(body), range.kind) << "row " << row;
        }
    }
    EXPECT_EQ(next, objects.size());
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

// The body of `kind` whose origin is `origin`, as the scene placed it; null if there is none.
const btCollisionObject* bodyPlacedAt(const PhysicsHandler& physics, const char* kind, const glm::vec3& origin)
{
    for (const auto& [object, name] : physics.bodyKinds) {
        const btVector3& at = object->getWorldTransform().getOrigin();
        if (name == kind && glm::vec3(at.x(), at.y(), at.z()) == origin) {
            return object;
        }
    }
    return nullptr;
}

// Height of the body's surface straight below the height 100 at (x, z), or NaN where the body is not.
float surfaceBelow(const btCollisionObject& body, float x, float z)
{
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    from.setOrigin(btVector3(x, 100.0f, z));
    to.setOrigin(btVector3(x, -100.0f, z));
    btCollisionWorld::ClosestRayResultCallback hit(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&body), body.getCollisionShape(),
                                    body.getWorldTransform(), hit);
    return hit.hasHit() ? hit.m_hitPointWorld.y() : std::numeric_limits<float>::quiet_NaN();
}

float boundingRadius(const btCollisionObject& body)
{
    btVector3 centre;
    btScalar radius = 0.0f;
    body.getCollisionShape()->getBoundingSphere(centre, radius);
    return radius;
}

// What the stones fall onto: the bodies as the scene placed them.
struct Support {
    const char* name;
    const char* kind;
    glm::vec3 origin;
};

const Support sand{"the sand", "Static Plane", {0.0f, -50.0f, 0.0f}};
const Support driftwood{"the driftwood", "Complex Static Model", {-27.0f, -10.0f, 7.0f}};
const Support bigStone{"the big stone", "Complex Static Model", {33.0f, -29.0f, 30.0f}};

// Resting on a support, a stone's centre stands above the support's surface by no more than the
// stone's own reach, plus one stone's size when it lies on another stone there.
void expectRestingOnOneOf(const PhysicsHandler& physics, const btRigidBody& stone, const std::vector<Support>& supports,
                          float largestRadius)
{
    const btVector3 centre = stone.getCenterOfMassPosition();
    const float highestRest = boundingRadius(stone) + 2.0f * largestRadius;
    std::ostringstream heights;
    bool restsOnOne = false;
    for (const Support& support : supports) {
        const btCollisionObject* body = bodyPlacedAt(physics, support.kind, support.origin);
        ASSERT_NE(body, nullptr) << support.name << " has no body";
        const float above = centre.y() - surfaceBelow(*body, centre.x(), centre.z());
        restsOnOne = restsOnOne || (above > 0.0f && above < highestRest);
        heights << " " << above << " above " << support.name << ";";
    }
    EXPECT_TRUE(restsOnOne) << "stone at (" << centre.x() << ", " << centre.y() << ", " << centre.z()
                            << "):" << heights.str() << " at most " << highestRest << " would rest";
}

// Stones of the layout, by their index among the dynamic bodies in placement order.
struct StoneLandings {
    size_t first;
    size_t last;
    std::vector<Support> restsOn;  // where each of them may come to rest
};

TEST_F(SceneGLTest, EverySmallStoneComesToRestOnWhatItWasDroppedOnto)
{
    for (int frameIndex = 0; frameIndex < 20 * 60; ++frameIndex) {
        frame(1.0f / 60.0f, {}, false);
    }
    redraw();
    const WorldHandler& world = *game.world;
    ASSERT_EQ(world.dynamicBodies.size(), 13u);
    // The largest stone, on which a smaller one may come to rest instead of on the body below.
    float largestRadius = 0.0f;
    for (const btRigidBody* stone : world.dynamicBodies) {
        largestRadius = std::max(largestRadius, boundingRadius(*stone));
    }
    // Five into open water, four onto the driftwood, four onto the big stone; the largest of these
    // rolls off the big stone's ledge and down onto the sand.
    const StoneLandings landings[] = {
        {0, 4, {sand}}, {5, 8, {driftwood}}, {9, 11, {bigStone}}, {12, 12, {bigStone, sand}},
    };
    for (const StoneLandings& landing : landings) {
        for (size_t i = landing.first; i <= landing.last; ++i) {
            expectRestingOnOneOf(physics(), *world.dynamicBodies[i], landing.restsOn, largestRadius);
            EXPECT_LT(world.dynamicBodies[i]->getLinearVelocity().length(), 0.05f) << "stone " << i << " at rest";
            // Each model is drawn where its body is.
            EXPECT_EQ(world.dynamicModels[i]->getModelMatrix(), bodyMatrix(*world.dynamicBodies[i])) << i;
        }
    }
}

} // namespace
