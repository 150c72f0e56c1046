#include "physics/PhysicsHandler.h"
#include "render/Model.h"

#include "support/CheckedGlTestContext.h"
#include "support/PhysicsScene.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include <vector>

namespace {

// Two objects, so two meshes: a triangle in the plane z = 0 and one in the plane z = 1.
const char* const twoTrianglesObj = R"(o first
v 0 0 0
v 1 0 0
v 0 1 0
f 1 2 3
o second
v 0 0 1
v 1 0 1
v 1 1 1
f 4 5 6
)";

// Loading a model needs a context: its meshes go to the GPU as they are read.
class PhysicalBodiesGLTest : public CheckedGlTestContext {
protected:
    ScratchDirectory scratch;
};

TEST_F(PhysicalBodiesGLTest, ModelKindsTakeEveryMeshOfTheModelScaled)
{
    const Model model(scratch.write("two.obj", twoTrianglesObj));
    ASSERT_EQ(model.meshes.size(), 2u);
    PhysicsHandler physics;
    const glm::vec3 position(5.0f, -6.0f, 7.0f);
    const glm::vec3 scale(2.0f, 1.0f, 1.0f);

    const auto* still = static_cast<const btBvhTriangleMeshShape*>(
        physics.addComplexStaticModel(model, position, scale)->getCollisionShape());
    btRigidBody* stone = physics.addComplexDynamicModel(model, position, scale);
    const auto* moving = static_cast<const btConvexHullShape*>(stone->getCollisionShape());

    const std::vector<Triangle> expected = {{glm::vec3(0, 0, 0), glm::vec3(2, 0, 0), glm::vec3(0, 1, 0)},
                                            {glm::vec3(0, 0, 1), glm::vec3(2, 0, 1), glm::vec3(2, 1, 1)}};
    EXPECT_EQ(trianglesOf(*still->getMeshInterface()), expected);
    // The moving shape is the hull of the same six corners, every one of them on it.
    std::set<std::tuple<float, float, float>> corners;
    for (int i = 0; i < moving->getNumPoints(); ++i) {
        const btVector3& point = moving->getUnscaledPoints()[i];
        corners.insert({point.x(), point.y(), point.z()});
    }
    EXPECT_EQ(corners, (std::set<std::tuple<float, float, float>>{
                           {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 1}, {2, 1, 1}}));
    EXPECT_EQ(toGlm(stone->getWorldTransform().getOrigin()), position);
}

} // namespace
