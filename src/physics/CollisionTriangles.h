#pragma once

#include "render/MeshVertex.h"

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include <memory>
#include <span>

// What the collision builder reads of one mesh: its vertices (only the positions matter) and its
// indices, three per triangle.
struct MeshSurface {
    std::span<const MeshVertex> vertices;
    std::span<const unsigned int> indices;
};

// Copies the meshes' triangles, in list order, into a new Bullet triangle mesh with 32-bit indices
// and 4-component vertices. Every position is multiplied componentwise by `scale`, so the mesh can
// sit at a body's origin while matching a model drawn with translate(position) * scale(scale).
// Indices beyond a mesh's last full triple are ignored; duplicate vertices are kept.
std::unique_ptr<btTriangleMesh> makeCollisionTriangles(std::span<const MeshSurface> meshes, const glm::vec3& scale);
