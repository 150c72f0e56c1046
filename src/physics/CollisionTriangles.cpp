/*
 * Walks each mesh's index list in threes and copies the scaled corners into one Bullet mesh; every
 * index used must lie within its mesh's vertices.
 */
#include "physics/CollisionTriangles.h"

namespace {

btVector3 scaledPosition(const MeshSurface& mesh, unsigned int index, const glm::vec3& scale)
{
    const glm::vec3 position = mesh.vertices[index].position * scale;
    return btVector3(position.x, position.y, position.z);
}

} // namespace

std::unique_ptr<btTriangleMesh> makeCollisionTriangles(std::span<const MeshSurface> meshes, const glm::vec3& scale)
{
    auto triangles = std::make_unique<btTriangleMesh>(true, true);
    for (const MeshSurface& mesh : meshes) {
        // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty list from
        // wrapping round.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            triangles->addTriangle(scaledPosition(mesh, mesh.indices[i], scale),
                                   scaledPosition(mesh, mesh.indices[i + 1], scale),
                                   scaledPosition(mesh, mesh.indices[i + 2], scale), false);
        }
    }
    return triangles;
}
