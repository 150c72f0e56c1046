/*
 * Builds bodies through PhysicsHandler's add functions and checks them in two ways: by reading
 * shape, constants, filter and name straight from the Bullet objects, and by stepping the world
 * and seeing where the bodies end up. Each test has its own handler and world, so nothing carries
 * over between tests. Parameter tables run the same checks over kinds of body, kinds of ground,
 * and static against dynamic models.
 */
#include "physics/PhysicsHandler.h"

#include "support/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float subStep = 1.0f / 60.0f;
// Differs from zero on each axis, so a dropped or swapped coordinate shows, and is exact in float,
// so positions can be compared with a tolerance of 0.
const glm::vec3 where(3.0f, -4.0f, 5.0f);

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void run(PhysicsHandler& physics, float seconds)
{
    // Counts whole steps: 5 s gives 300. Passing the same length as frame time and as fixed step
    // makes each call advance the world by exactly one step.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        physics.dynamicsWorld->stepSimulation(subStep, 1, subStep);
    }
}

glm::vec3 positionOf(const btCollisionObject& object)
{
    return toGlm(object.getWorldTransform().getOrigin());
}

// ---- What each kind is made of ----

constexpr int staticGroup = btBroadphaseProxy::StaticFilter;
// Every group but the static one: the XOR clears a single bit of the full mask, so static bodies
// are not tested against each other.
constexpr int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int defaultGroup = btBroadphaseProxy::DefaultFilter;
constexpr int allMask = btBroadphaseProxy::AllFilter;

struct KindCase {
    const char* label;
    const char* kind;
    // A plain function pointer, which a lambda without captures converts to if its return type
    // matches exactly; entries calling functions that return btRigidBody* therefore spell out
    // btCollisionObject* as their return type.
    btCollisionObject* (*make)(PhysicsHandler& physics);
    int shapeType;
    bool rigidBody;
    // Bullet stores 1 / mass and uses 0 for a body that cannot be pushed. Mass 2 gives 0.5, and
    // the 100 of the dynamic model stands for a mass of 0.01.
    float inverseMass;  // rigid bodies only
    // Zero for massless bodies. The heavy cylinder has 2 * (3 + 4) / 12 = 7/6 across and 2 * 1 / 2
    // = 1 about y, the heavy sphere 2 * 2 * 1 / 5 = 0.8.
    glm::vec3 inertia;  // rigid bodies only
    float friction;     // rigid bodies only
    int group;
    int mask;
};

void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.label;
}

class PhysicalBodiesKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PhysicalBodiesKindTest, HasItsShapeConstantsFilterAndName)
{
    PhysicsHandler physics;
    const KindCase& expected = GetParam();

    btCollisionObject* object = expected.make(physics);

    EXPECT_EQ(physics.bodyKinds.at(object), expected.kind);
    EXPECT_EQ(object->getCollisionShape()->getShapeType(), expected.shapeType);
    expectNear(positionOf(*object), where, 0.0f);
    EXPECT_TRUE(object->getWorldTransform().getBasis() == btMatrix3x3::getIdentity());
    // An object has this handle only while it is in the world; the assert keeps the next two lines
    // from reading through null.
    ASSERT_NE(object->getBroadphaseHandle(), nullptr);
    EXPECT_EQ(object->getBroadphaseHandle()->m_collisionFilterGroup, expected.group);
    EXPECT_EQ(object->getBroadphaseHandle()->m_collisionFilterMask, expected.mask);

    // Gives null for what is not a rigid body, as with the bombs and stars. Their cases end after
    // the static check, since inertia, damping and motion state belong to btRigidBody.
    const btRigidBody* body = btRigidBody::upcast(object);
    ASSERT_EQ(body != nullptr, expected.rigidBody);
    if (body == nullptr) {
        EXPECT_TRUE(object->isStaticObject());
        return;
    }
    EXPECT_FLOAT_EQ(body->getInvMass(), expected.inverseMass);
    expectNear(toGlm(body->getLocalInertia()), expected.inertia, 1e-5f);
    EXPECT_FLOAT_EQ(body->getFriction(), expected.friction);
    EXPECT_NE(body->getMotionState(), nullptr);
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.0f);
    EXPECT_FLOAT_EQ(body->getRestitution(), 0.0f);
}

btCollisionObject* makeCubeModel(PhysicsHandler& physics, bool dynamic)
{
    // The mesh ends with this function while the body lives on in the handler, so the add
    // functions must not leave a shape reading from it.
    const HandMesh cube = cubeMesh(1.0f);
    const std::vector meshes{cube.surface()};
    return dynamic ? physics.addComplexDynamicModel(meshes, where, glm::vec3(1.0f))
                   : physics.addComplexStaticModel(meshes, where, glm::vec3(1.0f));
}

// Solid cylinder of mass 2, height 2, radius 1 about its axis: m r^2 / 2; across: m (3 r^2 + h^2) / 12.
// Solid sphere of mass 2, radius 1: 2 m r^2 / 5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicalBodiesKindTest,
    ::testing::Values(
        KindCase{"StaticPlane", "Static Plane",
                 [](PhysicsHandler& p) -> btCollisionObject* { return p.addStaticPlane({0, 1, 0}, where, 0.0f); },
                 STATIC_PLANE_PROXYTYPE, true, 0.0f, glm::vec3(0.0f), 0.5f, staticGroup, staticMask},
        KindCase{"ComplexStaticModel", "Complex Static Model",
                 [](PhysicsHandler& p) { return makeCubeModel(p, false); },
                 TRIANGLE_MESH_SHAPE_PROXYTYPE, true, 0.0f, glm::vec3(0.0f), 0.9f, staticGroup, staticMask},
        KindCase{"ComplexDynamicModel", "Complex Dynamic Model",
                 [](PhysicsHandler& p) { return makeCubeModel(p, true); },
                 CONVEX_HULL_SHAPE_PROXYTYPE, true, 100.0f, glm::vec3(0.01f), 0.9f, defaultGroup, allMask},
        KindCase{"MasslessCylinder", "Rigid Cylinder",
                 [](PhysicsHandler& p) -> btCollisionObject* { return p.addRigidCylinder(2.0f, 1.0f, where, 0.0f); },
                 CYLINDER_SHAPE_PROXYTYPE, true, 0.0f, glm::vec3(0.0f), 0.5f, staticGroup, staticMask},
        KindCase{"HeavyCylinder", "Rigid Cylinder",
                 [](PhysicsHandler& p) -> btCollisionObject* { return p.addRigidCylinder(2.0f, 1.0f, where, 2.0f); },
                 CYLINDER_SHAPE_PROXYTYPE, true, 0.5f, glm::vec3(7.0f / 6.0f, 1.0f, 7.0f / 6.0f), 0.5f,
                 defaultGroup, allMask},
        KindCase{"MasslessSphere", "Rigid Sphere",
                 [](PhysicsHandler& p) -> btCollisionObject* { return p.addRigidSphere(1.0f, where, 0.0f); },
                 SPHERE_SHAPE_PROXYTYPE, true, 0.0f, glm::vec3(0.0f), 0.5f, staticGroup, staticMask},
        KindCase{"HeavySphere", "Rigid Sphere",
                 [](PhysicsHandler& p) -> btCollisionObject* { return p.addRigidSphere(1.0f, where, 2.0f); },
                 SPHERE_SHAPE_PROXYTYPE, true, 0.5f, glm::vec3(0.8f), 0.5f, defaultGroup, allMask},
        KindCase{"Bomb", "Bomb", [](PhysicsHandler& p) { return p.addBomb(2.0f, where); },
                 SPHERE_SHAPE_PROXYTYPE, false, 0.0f, glm::vec3(0.0f), 0.0f, defaultGroup, allMask},
        KindCase{"Star", "Star", [](PhysicsHandler& p) { return p.addStar(0.35f, where); },
                 SPHERE_SHAPE_PROXYTYPE, false, 0.0f, glm::vec3(0.0f), 0.0f, defaultGroup, allMask}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.label); });

TEST(PhysicalBodiesTest, ShapesHaveTheirSizes)
{
    PhysicsHandler physics;
    const auto* cylinder = static_cast<const btCylinderShape*>(physics.addRigidCylinder(3.0f, 2.0f, where, 0.0f)
                                                                   ->getCollisionShape());
    const auto* sphere = static_cast<const btSphereShape*>(physics.addRigidSphere(1.5f, where, 0.0f)->getCollisionShape());
    const auto* mine = static_cast<const btSphereShape*>(physics.addBomb(2.0f, where)->getCollisionShape());
    const auto* star = static_cast<const btSphereShape*>(physics.addStar(0.35f, where)->getCollisionShape());

    // Half extents: the radius 2 on x and z, half of the height 3 on y. Axis 1 below is y, the
    // direction in which the cylinder stands.
    expectNear(toGlm(cylinder->getHalfExtentsWithMargin()), {2.0f, 1.5f, 2.0f}, 1e-6f);
    EXPECT_EQ(cylinder->getUpAxis(), 1);
    EXPECT_FLOAT_EQ(sphere->getRadius(), 1.5f);
    EXPECT_FLOAT_EQ(mine->getRadius(), 2.0f);
    EXPECT_FLOAT_EQ(star->getRadius(), 0.35f);
}

// ---- Planes ----

TEST(PhysicalBodiesTest, PlaneNormalIsNormalisedAndThePlanePassesThroughTheOrigin)
{
    PhysicsHandler physics;
    const glm::vec3 origin(0.0f, -10.0f, 0.0f);
    btRigidBody* plane = physics.addStaticPlane({0.0f, 2.0f, 0.0f}, origin, 0.0f);
    btRigidBody* ball = physics.addRigidSphere(1.0f, {3.0f, -5.0f, 2.0f}, 1.0f);

    const auto* shape = static_cast<const btStaticPlaneShape*>(plane->getCollisionShape());
    expectNear(toGlm(shape->getPlaneNormal()), {0.0f, 1.0f, 0.0f}, 1e-6f);
    // The offset of -10 sits in the body's transform. A plane constant of -10 as well would count
    // it twice and put the plane at -20.
    EXPECT_EQ(shape->getPlaneConstant(), 0.0f);
    expectNear(positionOf(*plane), origin, 0.0f);

    // The ball has 4 units to fall before its centre rests one radius above the plane, at y = -9;
    // the rest of the five seconds lets it settle.
    run(physics, 5.0f);
    expectNear(positionOf(*ball), {3.0f, origin.y + 1.0f, 2.0f}, 0.05f);
}

// ---- Dynamic models ----

TEST(PhysicalBodiesTest, DynamicModelFallsUnderTheWaterGravity)
{
    PhysicsHandler physics;
    const HandMesh cube = cubeMesh(1.0f);
    btRigidBody* stone = physics.addComplexDynamicModel(std::vector{cube.surface()}, {0.0f, 20.0f, 0.0f},
                                                        glm::vec3(1.0f));

    // 60 steps that update the velocity before the position fall 4.81 * (60 * 61 / 2) / 3600 =
    // 2.445, which is 0.04 more than the exact 2.405 and within the tolerance of 0.06.
    run(physics, 1.0f);

    // One second of free fall: g / 2, with a little extra from stepping in 1/60 s increments.
    EXPECT_NEAR(20.0f - positionOf(*stone).y, 4.81f / 2.0f, 0.06f);
    EXPECT_NEAR(stone->getLinearVelocity().y(), -4.81f, 0.01f);
}

struct GroundCase {
    const char* label;
    void (*make)(PhysicsHandler& physics);  // a ground whose top is at y = 0
};

void PrintTo(const GroundCase& ground, std::ostream* out)
{
    *out << ground.label;
}

class PhysicalBodiesGroundTest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PhysicalBodiesGroundTest, DynamicModelComesToRestOnStaticGround)
{
    PhysicsHandler physics;
    GetParam().make(physics);
    const HandMesh cube = cubeMesh(1.0f);
    btRigidBody* stone = physics.addComplexDynamicModel(std::vector{cube.surface()}, {0.0f, 3.0f, 0.0f},
                                                        glm::vec3(1.0f));

    run(physics, 6.0f);

    // Half the cube's side above the ground, give or take the convex shape's margin.
    const glm::vec3 rest = positionOf(*stone);
    // At 0.5 the cube just touches the ground. The lower limit of 0.45 catches sinking in, and 0.6
    // leaves room for the margin.
    EXPECT_GT(rest.y, 0.45f);
    EXPECT_LT(rest.y, 0.6f);
    EXPECT_NEAR(rest.x, 0.0f, 0.1f);
    EXPECT_NEAR(rest.z, 0.0f, 0.1f);
    EXPECT_LT(stone->getLinearVelocity().length(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, PhysicalBodiesGroundTest,
    ::testing::Values(GroundCase{"Plane", [](PhysicsHandler& p) { p.addStaticPlane({0, 1, 0}, {0, 0, 0}, 0.0f); }},
                      GroundCase{"TriangleMesh",
                                 [](PhysicsHandler& p) {
                                     const HandMesh floor = floorMesh(20.0f);
                                     p.addComplexStaticModel(std::vector{floor.surface()}, {0, 0, 0}, glm::vec3(1.0f));
                                 }}),
    [](const ::testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.label); });

TEST(PhysicalBodiesTest, DynamicModelIsTheConvexShapeOfItsTriangles)
{
    // A lumpy pebble: a ring of corners at two heights, poles, a dent, and corners used twice.
    std::vector<glm::vec3> corners = {{0.0f, 1.2f, 0.0f}, {0.0f, -0.9f, 0.0f}, {0.1f, 0.2f, 0.05f}};
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 rad go almost once round, the last at 5.4 of 6.28. The second corner
        // of each pair is turned by a further 0.4, so upper and lower corners alternate.
        const float angle = static_cast<float>(i) * 0.9f;
        corners.push_back({1.3f * std::cos(angle), 0.3f, 0.8f * std::sin(angle)});
        corners.push_back({0.9f * std::cos(angle + 0.4f), -0.4f, 1.1f * std::sin(angle + 0.4f)});
    }
    std::vector<unsigned int> indices;
    for (unsigned int i = 3; i < corners.size(); ++i) {
        // Corners 0 to 2 are the two poles and the dent, so the ring is 3 to 16 and the last
        // corner joins back to 3.
        const unsigned int next = i + 1 < corners.size() ? i + 1 : 3;
        // Three triangles per ring edge: to the upper pole, to the lower pole with the opposite
        // winding, and to the dent. The dent lies inside the body, so it must never come out as
        // the farthest point.
        indices.insert(indices.end(), {0, i, next, 1, next, i, 2, i, next});
    }
    const HandMesh pebble = handMesh(corners, indices);
    const glm::vec3 scale(1.5f, 0.5f, 2.0f);
    PhysicsHandler physics;
    const auto* shape = static_cast<const btConvexShape*>(
        physics.addComplexDynamicModel(std::vector{pebble.surface()}, where, scale)->getCollisionShape());
    btTriangleMesh triangles;
    for (const Triangle& triangle : trianglesOf(*makeCollisionTriangles(std::vector{pebble.surface()}, scale))) {
        triangles.addTriangle(toBullet(triangle[0]), toBullet(triangle[1]), toBullet(triangle[2]));
    }
    // Keeps a pointer to triangles, which therefore has to outlive it.
    const btConvexTriangleMeshShape overTheTriangles(&triangles);

    // The same farthest point in every direction: the same shape for every collision test.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        const btVector3 direction(component(random), component(random), component(random));
        EXPECT_EQ(toGlm(shape->localGetSupportingVertexWithoutMargin(direction)),
                  toGlm(overTheTriangles.localGetSupportingVertexWithoutMargin(direction)))
            << "towards " << direction.x() << ", " << direction.y() << ", " << direction.z();
    }
    EXPECT_EQ(shape->getMargin(), overTheTriangles.getMargin());
}

// ---- Triangle meshes of models ----

struct ModelKindCase {
    const char* label;
    bool dynamic;
};

void PrintTo(const ModelKindCase& model, std::ostream* out)
{
    *out << model.label;
}

class PhysicalBodiesModelTest : public ::testing::TestWithParam<ModelKindCase> {
protected:
    btRigidBody* add(const std::vector<MeshSurface>& meshes, const glm::vec3& scale)
    {
        return GetParam().dynamic ? physics.addComplexDynamicModel(meshes, where, scale)
                                  : physics.addComplexStaticModel(meshes, where, scale);
    }

    // The corners the body's shape keeps, each once in the order of first use: a static model's
    // triangles, a dynamic model's hull points.
    static std::vector<glm::vec3> cornersOf(const btRigidBody& body)
    {
        const btCollisionShape* shape = body.getCollisionShape();
        std::vector<glm::vec3> corners;
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            for (const Triangle& triangle :
                 trianglesOf(*static_cast<const btBvhTriangleMeshShape*>(shape)->getMeshInterface())) {
                for (const glm::vec3& corner : triangle) {
                    if (std::find(corners.begin(), corners.end(), corner) == corners.end()) {
                        corners.push_back(corner);
                    }
                }
            }
            return corners;
        }
        // Repeats are not filtered here, so a hull that stored a shared corner twice would fail
        // the comparison.
        const auto* hull = static_cast<const btConvexHullShape*>(shape);
        for (int i = 0; i < hull->getNumPoints(); ++i) {
            // Unscaled means without Bullet's own local scaling, so the expected values hold only
            // if the model's scale was worked into the points themselves.
            corners.push_back(toGlm(hull->getUnscaledPoints()[i]));
        }
        return corners;
    }

    PhysicsHandler physics;
};

TEST_P(PhysicalBodiesModelTest, ScaleStretchesTheTrianglesButNotTheOrigin)
{
    // Two triangles sharing corners 0 and 2. Only x is doubled, so (4, 5, 6) becomes (8, 5, 6),
    // while the body's position stays at x = 3 instead of moving to 6.
    const HandMesh mesh = handMesh({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, 0, 2}}, {0, 1, 2, 0, 2, 3});

    btRigidBody* body = add({mesh.surface()}, {2.0f, 1.0f, 1.0f});

    expectNear(positionOf(*body), where, 0.0f);
    const std::vector<glm::vec3> expected = {{2, 2, 3}, {8, 5, 6}, {14, 8, 9}, {-2, 0, 2}};
    EXPECT_EQ(cornersOf(*body), expected);
}

TEST_P(PhysicalBodiesModelTest, TakesOnlyFullIndexTriples)
{
    // Five indices give one triple and two left over. With the single index of the second mesh
    // they would make another triple if the meshes were joined, and a corner at z = 5 would
    // appear, so the triples have to be counted per mesh.
    const HandMesh first = handMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 2, 1});
    const HandMesh second = handMesh({{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {0});

    btRigidBody* body = add({first.surface(), second.surface()}, glm::vec3(1.0f));

    EXPECT_EQ(cornersOf(*body), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
}

TEST_P(PhysicalBodiesModelTest, ModelWithoutTrianglesGivesABodyTheWorldSurvives)
{
    addTankPlanes(physics);
    // Two indices are short of one triangle. The dynamic case passes no mesh at all instead, so
    // the two kinds reach the empty shape by different routes.
    const HandMesh stub = handMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    const glm::vec3 fish = toGlm(physics.ghostObject->getWorldTransform().getOrigin());
    // Right where the fish swims, with a ball dropping onto it.
    const std::vector<MeshSurface> noMeshes;
    btRigidBody* body = GetParam().dynamic
                            ? physics.addComplexDynamicModel(noMeshes, fish, glm::vec3(1.0f))
                            : physics.addComplexStaticModel(std::vector{stub.surface()}, fish, glm::vec3(1.0f));
    btRigidBody* ball = physics.addRigidSphere(0.5f, fish + glm::vec3(0.0f, 3.0f, 0.0f), 1.0f);
    physics.characterController->setWalkDirection(btVector3(0.0f, 0.0f, -0.1f));

    for (int frame = 0; frame < 600; ++frame) {
        physics.dynamicsWorld->stepSimulation(subStep, 1, subStep);
        physics.collectContacts();
    }

    EXPECT_EQ(physics.bodyKinds.at(body), GetParam().dynamic ? "Complex Dynamic Model" : "Complex Static Model");
    EXPECT_NE(body->getBroadphaseHandle(), nullptr);
    // The ball ends on the tank floor, or on the empty stone there, which Bullet treats as a speck.
    EXPECT_NEAR(positionOf(*ball).y, -49.5f, 0.1f);
    // The dynamic body has no size, so its origin itself comes down to the floor at -50, while the
    // ball's centre stays its radius of 0.5 above that. A static body must not have moved at all.
    if (GetParam().dynamic) {
        EXPECT_NEAR(positionOf(*body).y, -50.0f, 0.1f);
    } else {
        expectNear(positionOf(*body), fish, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicalBodiesModelTest,
                         ::testing::Values(ModelKindCase{"Static", false}, ModelKindCase{"Dynamic", true}),
                         [](const ::testing::TestParamInfo<ModelKindCase>& info) {
                             // Becomes part of the test's name, which GoogleTest limits to
                             // letters, digits and underscores, so a label must not contain
                             // spaces.
                             return std::string(info.param.label);
                         });

} // namespace
