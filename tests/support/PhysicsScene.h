#pragma once

#include "physics/BulletVectors.h"
#include "physics/PhysicsHandler.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

// Helpers for tests of the Bullet world: the tank as the scene builds it, meshes made by hand and
// the triangles Bullet ended up with.

// The six boundary planes of the tank, the first bodies of the scene.
void addTankPlanes(PhysicsHandler& physics);

// A mesh's vertex and index lists, owned, for handing to the collision builder.
struct HandMesh {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;

    MeshSurface surface() const { return {vertices, indices}; }
};

HandMesh handMesh(const std::vector<glm::vec3>& positions, std::vector<unsigned int> indices);
// An axis-aligned cube centred on the origin: 8 corners, 12 triangles.
HandMesh cubeMesh(float side);
// A horizontal square in the plane y = 0, centred on the origin, facing up: 2 triangles.
HandMesh floorMesh(float side);
// An upright square in the plane z = 0, centred on the origin: 2 triangles.
HandMesh wallMesh(float side);

using Triangle = std::array<glm::vec3, 3>;
// Every triangle of a Bullet mesh, in the order it was added.
std::vector<Triangle> trianglesOf(const btStridingMeshInterface& mesh);
