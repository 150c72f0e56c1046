#include "MeshSimplifier.h"

#include <meshoptimizer.h>

#include <vector>

namespace {

constexpr float overdrawThreshold = 1.05f;   // how much worse the vertex cache may get for less overdraw
constexpr int attempts = 6;                  // halvings of the error before the mesh is kept whole

using Indices = std::vector<uint32_t>;

// A triangle whose shading normals point to its back, as collapses across a sharp fold can leave.
bool misshapen(const std::vector<BuildVertex>& vertices, const uint32_t* corner)
{
    const BuildVertex& a = vertices[corner[0]];
    const BuildVertex& b = vertices[corner[1]];
    const BuildVertex& c = vertices[corner[2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    return glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f;
}

// A sliver standing on a straight line of its chart, as collapses along a locked border leave: no
// texel covers it, and the surface around it is whole without it (it is no wider than the error).
bool withoutTextureArea(const std::vector<BuildVertex>& vertices, const uint32_t* corner)
{
    const glm::vec2 b = vertices[corner[1]].uv - vertices[corner[0]].uv;
    const glm::vec2 c = vertices[corner[2]].uv - vertices[corner[0]].uv;
    return b.x * c.y - b.y * c.x == 0.0f;
}

size_t misshapenCount(const std::vector<BuildVertex>& vertices, const Indices& indices)
{
    size_t count = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        count += misshapen(vertices, &indices[i]) ? 1u : 0u;
    }
    return count;
}

// The coarsest thinning within `relativeError` that leaves no more misshapen triangles than the
// mesh had: the error is halved until it does, and after a few tries the mesh stays whole.
Indices thinnedIndices(const std::vector<BuildVertex>& vertices, const Indices& indices, float relativeError)
{
    const size_t allowed = misshapenCount(vertices, indices);
    float error = relativeError;
    for (int attempt = 0; attempt < attempts; ++attempt, error *= 0.5f) {
        Indices thinned(indices.size());
        thinned.resize(meshopt_simplify(thinned.data(), indices.data(), indices.size(), &vertices.front().position.x,
                                        vertices.size(), sizeof(BuildVertex), 0, error, meshopt_SimplifyLockBorder,
                                        nullptr));
        if (misshapenCount(vertices, thinned) <= allowed) {
            Indices covered;
            for (size_t i = 0; i + 2 < thinned.size(); i += 3) {
                if (!withoutTextureArea(vertices, &thinned[i])) {
                    covered.insert(covered.end(), &thinned[i], &thinned[i] + 3);
                }
            }
            return covered;
        }
    }
    return indices;
}

// Keeps the vertices the triangles use, in the order they are first used.
void dropUnusedVertices(MeshBuilder& mesh, Indices& indices)
{
    const std::vector<BuildVertex>& vertices = mesh.vertices();
    std::vector<uint32_t> remap(vertices.size(), UINT32_MAX);
    std::vector<BuildVertex> kept;
    for (uint32_t& index : indices) {
        if (remap[index] == UINT32_MAX) {
            remap[index] = static_cast<uint32_t>(kept.size());
            kept.push_back(vertices[index]);
        }
        index = remap[index];
    }
    std::vector<glm::uvec3> triangles;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.emplace_back(indices[i], indices[i + 1], indices[i + 2]);
    }
    mesh.replace(std::move(kept), std::move(triangles));
}

} // namespace

void simplifyMesh(MeshBuilder& mesh, float relativeError)
{
    const std::vector<BuildVertex>& vertices = mesh.vertices();
    if (vertices.empty()) {
        return;
    }
    Indices indices;
    for (const glm::uvec3& triangle : mesh.triangles()) {
        indices.insert(indices.end(), {triangle.x, triangle.y, triangle.z});
    }
    Indices thinned = thinnedIndices(vertices, indices, relativeError);
    meshopt_optimizeVertexCache(thinned.data(), thinned.data(), thinned.size(), vertices.size());
    meshopt_optimizeOverdraw(thinned.data(), thinned.data(), thinned.size(), &vertices.front().position.x,
                             vertices.size(), sizeof(BuildVertex), overdrawThreshold);
    dropUnusedVertices(mesh, thinned);
}
