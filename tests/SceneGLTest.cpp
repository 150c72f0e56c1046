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

// The blending the world may find: the HUD's, none, or factors that would draw anything opaque.
enum class FoundBlending { Hud, Off, Opaque };

void leaveBlending(FoundBlending found)
{
    if (found == FoundBlending::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (found == FoundBlending::Hud) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_ONE, GL_ZERO);
    }
}

// Blending on or off, and its colour factors.
std::vector<GLint> blendingState()
{
    std::vector<GLint> state = {glIsEnabled(GL_BLEND), 0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &state[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &state[2]);
    return state;
}

// The world alone, drawn into the window over `background` with the blending it finds.
std::vector<unsigned char> drawWorld(FoundBlending found, bool collisionShapes,
                                     const glm::vec4& background = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))
{
    game.world->showCollisionShapes = collisionShapes;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    leaveBlending(found);
    const std::vector<GLint> foundBlending = blendingState();
    game.world->draw();
    EXPECT_EQ(blendingState(), foundBlending) << "the world changed the blending it found";
    std::vector<unsigned char> pixels(800 * 800 * 4);
    glReadPixels(0, 0, 800, 800, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool differ(const std::vector<unsigned char>& one, const std::vector<unsigned char>& other, size_t i)
{
    return one[i] != other[i] || one[i + 1] != other[i + 1] || one[i + 2] != other[i + 2];
}

int differingPixels(const std::vector<unsigned char>& one, const std::vector<unsigned char>& other)
{
    int differing = 0;
    for (size_t i = 0; i < one.size(); i += 4) {
        differing += differ(one, other, i) ? 1 : 0;
    }
    return differing;
}

// Whatever blending the passes before it left (the HUD's, none after the particles, or any other),
// the world draws the same picture and leaves that blending as it found it.
TEST_F(SceneGLTest, TheWorldLooksTheSameWhateverBlendingItFinds)
{
    frame(1.0f / 60.0f, {}, false);
    for (const bool collisionShapes : {false, true}) {
        SCOPED_TRACE(collisionShapes ? "collision shapes shown" : "collision shapes hidden");
        const std::vector<unsigned char> underTheHuds = drawWorld(FoundBlending::Hud, collisionShapes);
        EXPECT_EQ(differingPixels(drawWorld(FoundBlending::Off, collisionShapes), underTheHuds), 0);
        EXPECT_EQ(differingPixels(drawWorld(FoundBlending::Opaque, collisionShapes), underTheHuds), 0);
    }
}

// The scene's shaders write opaque colour; only the collision views let what is behind them show
// through. Drawn alone, over two backgrounds, the views of the tank's walls and of the mines take
// on the background over a good part of the window; the fish (opaque) and its own view, drawn
// last, alone would not.
TEST_F(SceneGLTest, OnlyTheCollisionViewsAreSeeThrough)
{
    frame(1.0f / 60.0f, {}, false);
    WorldHandler& world = *game.world;
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
    // The models set aside while the views are drawn, and put back.
    std::vector<Drawable*> setAside[4];
    const auto swapTheModels = [&world, &setAside] {
        std::swap(setAside[0], world.dynamicModels);
        std::swap(setAside[1], world.proceduralModels);
        std::swap(setAside[2], world.texturedModels);
        std::swap(setAside[3], world.lightmappedModels);
    };
    swapTheModels();
    const std::vector<unsigned char> overGrey = drawWorld(FoundBlending::Off, true, grey);
    const std::vector<unsigned char> overBlue = drawWorld(FoundBlending::Off, true, blue);
    const std::vector<unsigned char> greyAlone = drawWorld(FoundBlending::Off, false, grey);
    swapTheModels();
    int covered = 0;
    int seeThrough = 0;
    for (size_t i = 0; i < overGrey.size(); i += 4) {
        if (differ(overGrey, greyAlone, i)) {
            ++covered;
            seeThrough += differ(overGrey, overBlue, i) ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 800 * 800 / 2);
    EXPECT_GT(seeThrough, 800 * 800 / 20);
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
