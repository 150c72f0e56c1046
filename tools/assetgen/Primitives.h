#pragma once

#include "MeshBuilder.h"

#include <functional>
#include <vector>

// Surface builders. Each one adds closed or open surfaces to a mesh, counter-clockwise seen from
// outside, with smooth normals and one atlas chart per surface, laid out by arc length.
namespace primitives {

// A lattice of (rows + 1) x (cols + 1) points; column j runs along u, row i along v. The surface
// faces the side of cross(dP/du, dP/dv). With `wrapU` the last column meets the first (its points
// must equal them) and the normals run smoothly across the seam. Collapsed rows (poles) are fine.
struct Grid {
    int rows = 1;
    int cols = 1;
    bool wrapU = false;
    int part = 0;
    float density = 1.0f;
};
void addGrid(MeshBuilder& mesh, const Grid& grid, const std::function<glm::vec3(int i, int j)>& point);

// Surface of revolution about +y. `profile` holds (radius, y) from bottom to top; start and end at
// radius 0 for a closed solid. `radiusFactor` (angle in radians, profile index) may shape it.
void addLathe(MeshBuilder& mesh, const std::vector<glm::vec2>& profile, int segments, int part,
              const std::function<float(float angle, int row)>& radiusFactor = nullptr, float density = 1.0f);

// A tube along `path` with one radius per path point; a radius of 0 closes that end to a point.
void addTube(MeshBuilder& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii, int sides,
             int part, float density = 1.0f);

// A closed round surface: `pointOf` maps each unit direction (poles on the y axis) to its point.
void addRoundSurface(MeshBuilder& mesh, int rings, int segments, int part, float density,
                     const std::function<glm::vec3(glm::vec3 direction)>& pointOf);

// An ellipsoid around `center`; `radiusFactor` (unit direction) may roughen it.
void addEllipsoid(MeshBuilder& mesh, glm::vec3 center, glm::vec3 radii, int rings, int segments, int part,
                  const std::function<float(glm::vec3 direction)>& radiusFactor = nullptr, float density = 1.0f);

// An axis-aligned box, one chart per face, with hard edges.
void addBox(MeshBuilder& mesh, glm::vec3 low, glm::vec3 high, int part, float density = 1.0f);

// A prism: the simple polygon `outline` (counter-clockwise in the xy plane) swept from z = -depth/2
// to z = +depth/2. Corners sharper than about 35 degrees get hard edges.
void addExtrusion(MeshBuilder& mesh, const std::vector<glm::vec2>& outline, float depth, int part,
                  float density = 1.0f);

// Ear-clipping triangulation of a simple counter-clockwise polygon; indices into `polygon`.
std::vector<glm::uvec3> triangulate(const std::vector<glm::vec2>& polygon);

// Turns +y onto `direction` (a rotation matrix whose y column is `direction`).
glm::mat4 alignYTo(glm::vec3 direction);

} // namespace primitives
