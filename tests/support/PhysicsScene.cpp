/*
 * Builds small collision scenes and reads back the triangles that Bullet holds. The square and
 * cube builders only list corners and indices and pass them to handMesh, which turns them into
 * owned vertex and index lists. In the other direction, trianglesOf has Bullet feed each triangle
 * to a collector and returns what it gathered.
 */
#include "support/PhysicsScene.h"

#include <utility>

// Each normal points into the tank, which spans -50 to 50 in x and z and -50 to 30 in y.
void addTankPlanes(PhysicsHandler& physics)
{
    physics.addStaticPlane({0.0f, 1.0f, 0.0f}, {0.0f, -50.0f, 0.0f}, 0.0f);
    physics.addStaticPlane({0.0f, -1.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, 0.0f);
    physics.addStaticPlane({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -50.0f}, 0.0f);
    physics.addStaticPlane({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 50.0f}, 0.0f);
    physics.addStaticPlane({1.0f, 0.0f, 0.0f}, {-50.0f, 0.0f, 0.0f}, 0.0f);
    physics.addStaticPlane({-1.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 0.0f);
}

HandMesh handMesh(const std::vector<glm::vec3>& positions, std::vector<unsigned int> indices)
{
    HandMesh mesh;
    for (const glm::vec3& position : positions) {
        MeshVertex vertex;
        vertex.position = position;
        // Something in the other fields, so that reading the wrong member shows.
        vertex.normal = position + 100.0f;
        mesh.vertices.push_back(vertex);
    }
    mesh.indices = std::move(indices);
    return mesh;
}

HandMesh cubeMesh(float side)
{
    const float h = side * 0.5f;
    // Each triangle runs counter-clockwise seen from outside, so its normal points outwards: 0, 2,
    // 1 on the side z = -h gives -z. Keep that order when changing indices.
    return handMesh({{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}},
                    {0, 2, 1, 0, 3, 2,  4, 5, 6, 4, 6, 7,  0, 1, 5, 0, 5, 4,
                     3, 6, 2, 3, 7, 6,  0, 4, 7, 0, 7, 3,  1, 2, 6, 1, 6, 5});
}

HandMesh floorMesh(float side)
{
    const float h = side * 0.5f;
    return handMesh({{-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}}, {0, 2, 1, 0, 3, 2});
}

HandMesh wallMesh(float side)
{
    const float h = side * 0.5f;
    // Counter-clockwise seen from +z, so the wall faces that way.
    return handMesh({{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}}, {0, 1, 2, 0, 2, 3});
}

namespace {

class TriangleCollector : public btInternalTriangleIndexCallback {
public:
    void internalProcessTriangleIndex(btVector3* corners, int, int) override
    {
        // The corners are copied because Bullet's pointer is good only during the call.
        triangles.push_back({toGlm(corners[0]), toGlm(corners[1]), toGlm(corners[2])});
    }

    std::vector<Triangle> triangles;
};

} // namespace

std::vector<Triangle> trianglesOf(const btStridingMeshInterface& mesh)
{
    TriangleCollector collector;
    // Bounds this wide leave no triangle of a test scene outside.
    const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    mesh.InternalProcessAllTriangles(&collector, -everywhere, everywhere);
    return collector.triangles;
}
