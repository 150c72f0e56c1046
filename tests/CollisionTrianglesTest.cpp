/*
 * Feeds small hand-made meshes to makeCollisionTriangles and reads the Bullet mesh back, either as
 * a list of triangles or through its raw storage. The cases pin down order, scaling, storage
 * format and the handling of leftover indices. Corners are compared in order, so a change that
 * reorders or merges them fails here even if the shape stays the same.
 */
#include "physics/CollisionTriangles.h"

#include "support/PhysicsScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Five distinct corners, so every index picks a recognisable position.
HandMesh fiveCorners(std::vector<unsigned int> indices)
{
    // Corner i holds 3i + 1, 3i + 2 and 3i + 3, so index 4 is (13, 14, 15).
    return handMesh({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}, std::move(indices));
}

std::vector<Triangle> build(const std::vector<HandMesh>& meshes, glm::vec3 scale = glm::vec3(1.0f))
{
    std::vector<MeshSurface> surfaces;
    for (const HandMesh& mesh : meshes) {
        surfaces.push_back(mesh.surface());
    }
    // The built mesh is a temporary that lives until the end of this statement, so the triangles
    // are read out of it before it goes.
    return trianglesOf(*makeCollisionTriangles(surfaces, scale));
}

TEST(CollisionTrianglesTest, FollowsTheIndicesMeshByMeshInListOrder)
{
    // Indices count from zero again in each mesh. The last triple, 2 2 4, has no area and must
    // still be kept.
    const auto triangles = build({fiveCorners({4, 0, 2}), fiveCorners({1, 3, 0, 2, 2, 4})});

    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(triangles[0], (Triangle{glm::vec3(13, 14, 15), glm::vec3(1, 2, 3), glm::vec3(7, 8, 9)}));
    EXPECT_EQ(triangles[1], (Triangle{glm::vec3(4, 5, 6), glm::vec3(10, 11, 12), glm::vec3(1, 2, 3)}));
    EXPECT_EQ(triangles[2], (Triangle{glm::vec3(7, 8, 9), glm::vec3(7, 8, 9), glm::vec3(13, 14, 15)}));
}

TEST(CollisionTrianglesTest, BakesTheScaleIntoEveryCornerComponentwise)
{
    // Three different factors, one of them negative, show up a swapped axis or a lost sign: (1, 2,
    // 3) becomes (2, 2, -1.5). Mirroring does not change the order of the corners.
    const auto triangles = build({fiveCorners({0, 1, 2})}, {2.0f, 1.0f, -0.5f});

    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0], (Triangle{glm::vec3(2, 2, -1.5f), glm::vec3(8, 5, -3), glm::vec3(14, 8, -4.5f)}));
}

TEST(CollisionTrianglesTest, KeepsDuplicateCornersAndTriangles)
{
    const auto mesh = makeCollisionTriangles(std::vector{fiveCorners({0, 1, 2, 0, 1, 2}).surface()}, glm::vec3(1.0f));

    EXPECT_EQ(mesh->getNumTriangles(), 2);
    // Three distinct corners named twice are stored as six vertices: nothing is welded.
    EXPECT_EQ(mesh->getIndexedMeshArray()[0].m_numVertices, 6);
}

TEST(CollisionTrianglesTest, StoresThirtyTwoBitIndicesAndFourComponentVertices)
{
    const auto mesh = makeCollisionTriangles(std::vector{fiveCorners({0, 1, 2}).surface()}, glm::vec3(1.0f));

    const btIndexedMesh& stored = mesh->getIndexedMeshArray()[0];
    EXPECT_EQ(stored.m_indexType, PHY_INTEGER);
    // Bullet's index stride is the step from one triangle to the next, 12 bytes, not from one
    // index to the next. The vertex stride is 16 because its vectors carry a fourth float.
    EXPECT_EQ(stored.m_triangleIndexStride, static_cast<int>(3 * sizeof(unsigned int)));
    EXPECT_EQ(stored.m_vertexType, PHY_FLOAT);
    EXPECT_EQ(stored.m_vertexStride, static_cast<int>(4 * sizeof(float)));
}

TEST(CollisionTrianglesTest, NoMeshesGiveNoTriangles)
{
    // An empty list still yields a mesh object that can be asked for its count.
    EXPECT_EQ(makeCollisionTriangles({}, glm::vec3(1.0f))->getNumTriangles(), 0);
}

struct IndexCountCase {
    size_t indexCount;
    size_t triangles;
};

void PrintTo(const IndexCountCase& count, std::ostream* out)
{
    *out << count.indexCount << " indices";
}

class CollisionTrianglesIndexCountTest : public ::testing::TestWithParam<IndexCountCase> {};

TEST_P(CollisionTrianglesIndexCountTest, OnlyFullTriplesBecomeTriangles)
{
    const std::vector<unsigned int> all = {0, 1, 2, 3, 4, 0, 2, 4};
    // Takes the first indexCount of the eight indices above; a case with more than eight would run
    // past the end.
    const std::vector<unsigned int> indices(all.begin(), all.begin() + static_cast<long>(GetParam().indexCount));

    EXPECT_EQ(build({fiveCorners(indices)}).size(), GetParam().triangles);
}

// The count is divided by three and rounded down: 5 indices give one triangle and drop two, 8 give
// two and drop two.
INSTANTIATE_TEST_SUITE_P(IndexCounts, CollisionTrianglesIndexCountTest,
                         ::testing::Values(IndexCountCase{0, 0}, IndexCountCase{2, 0}, IndexCountCase{3, 1},
                                           IndexCountCase{5, 1}, IndexCountCase{7, 2}, IndexCountCase{8, 2}));

} // namespace
