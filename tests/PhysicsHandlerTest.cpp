#include "physics/PhysicsHandler.h"

#include "support/PhysicsScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float subStep = 1.0f / 60.0f;
const glm::vec3 fishStart(0.0f, -40.0f, 45.0f);

// The handler with the tank planes, as the scene starts.
class PhysicsHandlerTest : public ::testing::Test {
protected:
    PhysicsHandlerTest() { addTankPlanes(physics); }

    // One frame of the world handler's stepping.
    void step(float frameTime = subStep) { physics.dynamicsWorld->stepSimulation(frameTime, 1, subStep); }
    void walk(const glm::vec3& displacement) { physics.characterController->setWalkDirection(toBullet(displacement)); }
    glm::vec3 fishPosition() const { return toGlm(physics.ghostObject->getWorldTransform().getOrigin()); }

    bool inWorld(const btCollisionObject* object) const
    {
        const btCollisionObjectArray& objects = physics.dynamicsWorld->getCollisionObjectArray();
        return objects.findLinearSearch(const_cast<btCollisionObject*>(object)) < objects.size();
    }

    PhysicsHandler physics;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsHandlerTest, FishStartsUprightAtTheTankFront)
{
    const btTransform& start = physics.ghostObject->getWorldTransform();
    expectNear(toGlm(start.getOrigin()), fishStart, 0.0f);
    // Turned about y only (the controller turns it further when it takes up its own up axis), so
    // the cylinder stands along world y.
    expectNear(toGlm(start.getBasis().getColumn(1)), {0, 1, 0}, 1e-6f);
    expectNear(toGlm(start.getBasis().getRow(1)), {0, 1, 0}, 1e-6f);
    EXPECT_TRUE(physics.ghostObject->isStaticObject());
}

TEST_F(PhysicsHandlerTest, FishDoesNotFallWhileBodiesDo)
{
    btRigidBody* stone = physics.addRigidSphere(0.5f, {10.0f, 0.0f, 0.0f}, 1.0f);

    for (int frame = 0; frame < 120; ++frame) {
        step();
    }

    expectNear(fishPosition(), fishStart, 0.0f);
    EXPECT_LT(stone->getWorldTransform().getOrigin().y(), -8.0f);
}

// Something static in front of the fish, which faces -z at the start.
struct ObstacleCase {
    const char* what;
    void (*place)(PhysicsHandler& physics);
    float (*gap)(const glm::vec3& fish);  // from the fish's axis to the obstacle's surface
};

void PrintTo(const ObstacleCase& obstacle, std::ostream* out)
{
    *out << obstacle.what;
}

class PhysicsHandlerObstacleTest : public PhysicsHandlerTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(PhysicsHandlerObstacleTest, StaticSceneryBlocksTheFish)
{
    GetParam().place(physics);
    walk({0.0f, 0.0f, -0.25f});

    // 15 units of walking: far through the obstacle if nothing stopped the fish.
    for (int frame = 0; frame < 60; ++frame) {
        step();
        // The fish's radius, less a little skin that the controller allows.
        ASSERT_GT(GetParam().gap(fishPosition()), physics.characterWidth - 0.1f) << frame;
    }
    EXPECT_LT(GetParam().gap(fishPosition()), physics.characterWidth + 0.3f);
}

// Round obstacles of radius 2 around the vertical line x = 0, z = 38; a wall in the plane z = 40.
const glm::vec2 roundCentre(0.0f, 38.0f);

INSTANTIATE_TEST_SUITE_P(
    Scenery, PhysicsHandlerObstacleTest,
    ::testing::Values(
        ObstacleCase{"Cylinder",
                     [](PhysicsHandler& physics) { physics.addRigidCylinder(10.0f, 2.0f, {0.0f, -40.0f, 38.0f}, 0.0f); },
                     [](const glm::vec3& fish) { return glm::length(glm::vec2(fish.x, fish.z) - roundCentre) - 2.0f; }},
        ObstacleCase{"Sphere",
                     [](PhysicsHandler& physics) { physics.addRigidSphere(2.0f, {0.0f, -40.0f, 38.0f}, 0.0f); },
                     [](const glm::vec3& fish) { return glm::length(glm::vec2(fish.x, fish.z) - roundCentre) - 2.0f; }},
        ObstacleCase{"TriangleMeshWall",
                     [](PhysicsHandler& physics) {
                         const HandMesh wall = wallMesh(10.0f);
                         physics.addComplexStaticModel(std::vector{wall.surface()}, {0.0f, -40.0f, 40.0f},
                                                       glm::vec3(1.0f));
                     },
                     [](const glm::vec3& fish) { return fish.z - 40.0f; }}),
    [](const ::testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.what); });

struct FrameTimesCase {
    std::vector<float> frameTimes;  // seconds, one per frame
    int subSteps;                   // fixed 1/60 s steps the world takes over them
};

void PrintTo(const FrameTimesCase& times, std::ostream* out)
{
    *out << "frames";
    for (float frameTime : times.frameTimes) {
        *out << " " << frameTime;
    }
}

class PhysicsHandlerStepTest : public PhysicsHandlerTest, public ::testing::WithParamInterface<FrameTimesCase> {};

TEST_P(PhysicsHandlerStepTest, WalkMovesTheFishOneDisplacementPerSubStepAtMostOnePerFrame)
{
    const glm::vec3 displacement(0.1f, 0.0f, -0.25f);
    walk(displacement);

    for (float frameTime : GetParam().frameTimes) {
        step(frameTime);
    }

    expectNear(fishPosition(), fishStart + displacement * static_cast<float>(GetParam().subSteps));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsHandlerStepTest,
                         ::testing::Values(FrameTimesCase{{subStep}, 1},
                                           FrameTimesCase{{subStep, subStep, subStep}, 3},
                                           FrameTimesCase{{0.01f}, 0},
                                           FrameTimesCase{{0.01f, 0.01f}, 1},
                                           FrameTimesCase{{0.1f}, 1},
                                           FrameTimesCase{{1.0f, 1.0f}, 2},
                                           FrameTimesCase{{0.005f, 0.005f, 0.005f, 0.005f}, 1}));

using Objects = std::vector<btCollisionObject*>;

class ContactCollectionTest : public PhysicsHandlerTest {
protected:
    Objects collect()
    {
        physics.collectContacts();
        return physics.contacts;
    }

    Objects overlapsAfterTheTankPlanes() const
    {
        Objects overlaps;
        for (int i = 6; i < physics.ghostObject->getNumOverlappingObjects(); ++i) {
            overlaps.push_back(physics.ghostObject->getOverlappingObject(i));
        }
        return overlaps;
    }
};

TEST_F(ContactCollectionTest, TankPlanesAloneGiveNoContacts)
{
    walk({0.0f, 0.0f, -0.5f});
    for (int frame = 0; frame < 3; ++frame) {
        step();
        EXPECT_TRUE(collect().empty());
        EXPECT_EQ(physics.ghostObject->getNumOverlappingObjects(), 6);
    }
}

TEST_F(ContactCollectionTest, SceneryIsListedEveryFrameAndStays)
{
    const HandMesh block = cubeMesh(2.0f);
    // Both just touch the fish, too little to be pushed apart.
    btCollisionObject* column = physics.addRigidCylinder(4.0f, 1.0f, fishStart + glm::vec3(0.0f, 0.0f, -1.7f), 0.0f);
    btCollisionObject* rock = physics.addComplexStaticModel(std::vector{block.surface()},
                                                            fishStart + glm::vec3(1.7f, 0.0f, 0.0f), glm::vec3(1.0f));

    for (int frame = 0; frame < 4; ++frame) {
        step();
        EXPECT_EQ(collect(), (Objects{column, rock})) << frame;
        EXPECT_TRUE(inWorld(column));
        EXPECT_TRUE(inWorld(rock));
    }
}

TEST_F(ContactCollectionTest, ObjectsOfNoKindAreListedAndLeftInTheWorld)
{
    // Not made by the handler, so it has no kind; the handler still deletes it with the world.
    auto* stranger = new btCollisionObject();
    stranger->setCollisionShape(physics.ghostObject->getCollisionShape());
    stranger->setWorldTransform(physics.ghostObject->getWorldTransform());
    physics.dynamicsWorld->addCollisionObject(stranger);

    EXPECT_EQ(collect(), Objects{stranger});
    EXPECT_EQ(collect(), Objects{stranger});
    EXPECT_TRUE(inWorld(stranger));
}

// An object placed right on the fish in a filter group of its own, meeting the groups of its mask.
struct FilterCase {
    const char* label;
    int group;
    int mask;
    bool met;  // listed as a contact of the fish
};

void PrintTo(const FilterCase& filter, std::ostream* out)
{
    *out << filter.label;
}

class ContactFilterTest : public ContactCollectionTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContactFilterTest, FishMeetsStaticAndDefaultObjectsThatMeetCharacters)
{
    // Not made by the handler, so it stays in the world and is listed every time it is met.
    auto* stranger = new btCollisionObject();
    stranger->setCollisionShape(physics.ghostObject->getCollisionShape());
    stranger->setWorldTransform(physics.ghostObject->getWorldTransform());
    physics.dynamicsWorld->addCollisionObject(stranger, GetParam().group, GetParam().mask);

    EXPECT_EQ(collect(), GetParam().met ? Objects{stranger} : Objects{});
}

constexpr int allGroups = btBroadphaseProxy::AllFilter;
constexpr int character = btBroadphaseProxy::CharacterFilter;

INSTANTIATE_TEST_SUITE_P(
    Groups, ContactFilterTest,
    ::testing::Values(FilterCase{"static", btBroadphaseProxy::StaticFilter, allGroups, true},
                      FilterCase{"default", btBroadphaseProxy::DefaultFilter, allGroups, true},
                      FilterCase{"kinematic", btBroadphaseProxy::KinematicFilter, allGroups, false},
                      FilterCase{"debris", btBroadphaseProxy::DebrisFilter, allGroups, false},
                      FilterCase{"sensor", btBroadphaseProxy::SensorTrigger, allGroups, false},
                      FilterCase{"character", character, allGroups, false},
                      FilterCase{"defaultIgnoringCharacters", btBroadphaseProxy::DefaultFilter, allGroups & ~character,
                                 false},
                      FilterCase{"defaultMeetingOnlyCharacters", btBroadphaseProxy::DefaultFilter, character, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct CollectableCase {
    const char* kind;
    float radius;  // as the scene places them
    btCollisionObject* (PhysicsHandler::*add)(float radius, const glm::vec3& position);
};

void PrintTo(const CollectableCase& collectable, std::ostream* out)
{
    *out << collectable.kind;
}

class CollectableContactTest : public ContactCollectionTest, public ::testing::WithParamInterface<CollectableCase> {
protected:
    btCollisionObject* place(const glm::vec3& position)
    {
        return (physics.*GetParam().add)(GetParam().radius, position);
    }
};

// How far apart the two objects' bounding boxes are along z; negative once they overlap.
float boxGapAlongZ(const btCollisionObject& fish, const btCollisionObject& object)
{
    btVector3 fishMin, fishMax, objectMin, objectMax;
    fish.getCollisionShape()->getAabb(fish.getWorldTransform(), fishMin, fishMax);
    object.getCollisionShape()->getAabb(object.getWorldTransform(), objectMin, objectMax);
    return fishMin.z() - objectMax.z();
}

TEST_P(CollectableContactTest, IsListedOnceAsTheBoxesMeetAndLeavesTheWorldAtOnce)
{
    const glm::vec3 position(0.0f, -40.0f, 40.0f);
    btCollisionObject* object = place(position);
    walk({0.0f, 0.0f, -0.25f});

    int listings = 0;
    for (int frame = 0; frame < 40; ++frame) {
        step();
        const float gap = boxGapAlongZ(*physics.ghostObject, *object);
        const Objects contacts = collect();
        const bool listed = std::count(contacts.begin(), contacts.end(), object) == 1;
        if (listed) {
            ++listings;
            // Within one walk step of the boxes touching, and not a frame later.
            EXPECT_LT(gap, 0.25f);
            EXPECT_GT(gap, -0.25f);
            EXPECT_FALSE(inWorld(object));
            EXPECT_EQ(physics.bodyKinds.at(object), GetParam().kind);
            expectNear(toGlm(object->getWorldTransform().getOrigin()), position, 0.0f);
        } else if (listings == 0) {
            EXPECT_GT(gap, -0.25f) << "overlapping but not listed in frame " << frame;
        }
    }
    EXPECT_EQ(listings, 1);
    // Nothing stood in the fish's way once the object was taken out.
    EXPECT_LT(fishPosition().z, position.z);
}

TEST_P(CollectableContactTest, CountsAsSoonAsTheBoxesOverlapBeforeTheSurfacesMeet)
{
    // Diagonally beside the fish, whose box reaches 0.8 to the side and 0.75 up: the boxes overlap
    // by 0.05 in x and y, but the sphere clears the rim of the fish's cylinder.
    const float radius = GetParam().radius;
    const glm::vec2 centre(0.8f + radius - 0.05f, 0.75f + radius - 0.05f);
    btCollisionObject* object = place(fishStart + glm::vec3(centre, 0.0f));
    ASSERT_GT(glm::length(centre - glm::vec2(0.8f, 0.75f)), radius + 0.05f);

    EXPECT_EQ(collect(), Objects{object});
    EXPECT_FALSE(inWorld(object));
    EXPECT_TRUE(collect().empty());
}

TEST_P(CollectableContactTest, EntryMovedIntoAFreedSlotIsCollectedOnTheNextCall)
{
    btCollisionObject* first = place(fishStart);
    btCollisionObject* column = physics.addRigidCylinder(4.0f, 1.0f, fishStart, 0.0f);
    btCollisionObject* last = place(fishStart);
    ASSERT_EQ(overlapsAfterTheTankPlanes(), (Objects{first, column, last}));

    // Taking `first` out moves `last` into its slot, behind the loop's index.
    EXPECT_EQ(collect(), (Objects{first, column}));
    EXPECT_TRUE(inWorld(last));
    EXPECT_EQ(collect(), Objects{last});
    EXPECT_FALSE(inWorld(last));
    EXPECT_EQ(collect(), Objects{column});
    EXPECT_EQ(collect(), Objects{column});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CollectableContactTest,
                         ::testing::Values(CollectableCase{"Bomb", 2.0f, &PhysicsHandler::addBomb},
                                           CollectableCase{"Star", 0.35f, &PhysicsHandler::addStar}),
                         [](const ::testing::TestParamInfo<CollectableCase>& info) {
                             return std::string(info.param.kind);
                         });

TEST(BodyMatrixTest, LaysOutTheMotionStateTransformColumnByColumn)
{
    PhysicsHandler physics;
    btRigidBody* body = physics.addRigidSphere(1.0f, {0.0f, 0.0f, 0.0f}, 0.0f);
    // A quarter turn about z: the body's x axis points along world y.
    const btTransform turned(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(1, 2, 3));
    body->getMotionState()->setWorldTransform(turned);

    const glm::mat4 matrix = bodyMatrix(*body);

    const glm::mat4 expected = glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), glm::half_pi<float>(), {0, 0, 1});
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(matrix[column][row], expected[column][row], 1e-6f) << column << ", " << row;
        }
    }
    EXPECT_NEAR(matrix[0][1], 1.0f, 1e-6f);
}

TEST(BodyMatrixTest, FollowsAFallingBody)
{
    PhysicsHandler physics;
    btRigidBody* stone = physics.addRigidSphere(1.0f, {4.0f, 5.0f, 6.0f}, 1.0f);
    for (int frame = 0; frame < 30; ++frame) {
        physics.dynamicsWorld->stepSimulation(subStep, 1, subStep);
    }

    const glm::mat4 matrix = bodyMatrix(*stone);

    // The motion state is where the body was at most one step ago: it interpolates behind it.
    EXPECT_NEAR(matrix[3].y, stone->getWorldTransform().getOrigin().y(), 0.05f);
    EXPECT_LT(matrix[3].y, 4.5f);
    EXPECT_EQ(glm::vec2(matrix[3].x, matrix[3].z), glm::vec2(4.0f, 6.0f));
    EXPECT_EQ(matrix[3].w, 1.0f);
}

} // namespace
