/*
 * Turns simple shape descriptions into vertices, triangles and atlas charts appended to a mesh.
 * Lathes, tubes, round surfaces and box faces are all lattices: each supplies a function from row
 * and column to a point, and addGrid derives normals, chart coordinates and triangles from the
 * points alone. Which side is the front follows from the cross product of the column and row
 * directions, so each shape must order its lattice to make that point outward. Extrusions build
 * their charts themselves, with caps cut by triangulate.
 */
#include "Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace primitives {

namespace {

using PointFn = std::function<glm::vec3(int, int)>;

// Arc-length coordinates of the lattice: u from the mean row lengths, v from the mean column lengths.
void chartCoordinates(const std::vector<glm::vec3>& points, int rows, int cols, std::vector<float>& u,
                      std::vector<float>& v)
{
    const auto at = [&](int i, int j) { return points[static_cast<size_t>(i * (cols + 1) + j)]; };
    u.assign(static_cast<size_t>(cols + 1), 0.0f);
    v.assign(static_cast<size_t>(rows + 1), 0.0f);
    for (int j = 1; j <= cols; ++j) {
        float sum = 0.0f;
        for (int i = 0; i <= rows; ++i) {
            sum += glm::distance(at(i, j), at(i, j - 1));
        }
        // The chart is a plain rectangle, so a column step gets its mean length over all rows:
        // edges of 2 and 4 on a one-row lattice make it 3 wide.
        u[static_cast<size_t>(j)] = u[static_cast<size_t>(j - 1)] + sum / static_cast<float>(rows + 1);
    }
    for (int i = 1; i <= rows; ++i) {
        float sum = 0.0f;
        for (int j = 0; j <= cols; ++j) {
            sum += glm::distance(at(i, j), at(i - 1, j));
        }
        v[static_cast<size_t>(i)] = v[static_cast<size_t>(i - 1)] + sum / static_cast<float>(cols + 1);
    }
}

// Takes normals from the differences between lattice neighbours, one-sided at open borders, and
// then fills in the points where those differences vanish.
std::vector<glm::vec3> latticeNormals(const std::vector<glm::vec3>& points, const Grid& grid)
{
    const int rows = grid.rows;
    const int cols = grid.cols;
    const auto at = [&](int i, int j) { return points[static_cast<size_t>(i * (cols + 1) + j)]; };
    std::vector<glm::vec3> normals(points.size());
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= cols; ++j) {
            int left = j - 1;
            int right = j + 1;
            if (grid.wrapU) {
                // The first and last columns of a wrapped lattice are the same points, so the
                // neighbour across the seam is one column further in. With 8 columns, columns 0
                // and 8 both use 7 and 1 and get equal normals, which hides the seam in the
                // shading.
                left = j == 0 ? cols - 1 : left;
                right = j == cols ? 1 : right;
            } else {
                left = std::max(left, 0);
                right = std::min(right, cols);
            }
            const glm::vec3 du = at(i, right) - at(i, left);
            const glm::vec3 dv = at(std::min(i + 1, rows), j) - at(std::max(i - 1, 0), j);
            const glm::vec3 n = glm::cross(du, dv);
            // A cross product too short to normalise is stored as it is; its tiny length marks the
            // point for the second pass.
            normals[static_cast<size_t>(i * (cols + 1) + j)] = glm::length(n) > 1e-12f ? glm::normalize(n) : n;
        }
    }
    // Poles have no tangent along u: they take the mean normal of the neighbouring row.
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= cols; ++j) {
            glm::vec3& n = normals[static_cast<size_t>(i * (cols + 1) + j)];
            if (glm::length(n) > 0.5f) {
                continue;
            }
            // An end row borrows from the row next to it, while a collapsed point inside the
            // lattice takes the mean of its own row. Entries not yet filled in are almost zero and
            // hardly affect the sum.
            const int neighbour = i == 0 ? 1 : (i == rows ? rows - 1 : i);
            glm::vec3 mean(0.0f);
            for (int k = 0; k <= cols; ++k) {
                mean += normals[static_cast<size_t>(neighbour * (cols + 1) + k)];
            }
            n = glm::length(mean) > 1e-12f ? glm::normalize(mean) : glm::vec3(0.0f, 1.0f, 0.0f);
        }
    }
    return normals;
}

// Compares the doubled area with the square of the longer edge at a, so the verdict does not
// depend on the model's scale: with edges of length 2 the limit is 4e-6.
bool degenerate(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float scale = std::max({glm::length(b - a), glm::length(c - a), 1e-20f});
    return glm::length(n) <= 1e-6f * scale * scale;
}

} // namespace

// Calls point once per lattice point, (rows + 1) * (cols + 1) times. A wrapped lattice must return
// the same position for column 0 and column cols, since the last column closes the ring.
void addGrid(MeshBuilder& mesh, const Grid& grid, const PointFn& point)
{
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>((grid.rows + 1) * (grid.cols + 1)));
    for (int i = 0; i <= grid.rows; ++i) {
        for (int j = 0; j <= grid.cols; ++j) {
            points.push_back(point(i, j));
        }
    }
    const std::vector<glm::vec3> normals = latticeNormals(points, grid);
    std::vector<float> u;
    std::vector<float> v;
    chartCoordinates(points, grid.rows, grid.cols, u, v);

    const int chart = mesh.addChart(grid.part, grid.density);
    // The mesh may already hold other shapes, so this lattice's indices start at the current
    // vertex count.
    const auto first = static_cast<uint32_t>(mesh.vertices().size());
    for (int i = 0; i <= grid.rows; ++i) {
        for (int j = 0; j <= grid.cols; ++j) {
            const auto k = static_cast<size_t>(i * (grid.cols + 1) + j);
            // Both copies of the seam column are stored, because one needs u = 0 and the other the
            // full length around.
            mesh.addVertex({points[k], normals[k], {u[static_cast<size_t>(j)], v[static_cast<size_t>(i)]}, chart});
        }
    }
    const auto index = [&](int i, int j) { return first + static_cast<uint32_t>(i * (grid.cols + 1) + j); };
    const auto position = [&](int i, int j) { return points[static_cast<size_t>(i * (grid.cols + 1) + j)]; };
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.cols; ++j) {
            // Both halves of a quad run counter-clockwise seen from the side their normals point
            // to. Where a row shrinks to a pole, one half of each quad has no area and is left
            // out: a sphere of 4 rings and 8 segments keeps 48 of 64 triangles.
            if (!degenerate(position(i, j), position(i, j + 1), position(i + 1, j + 1))) {
                mesh.addTriangle(index(i, j), index(i, j + 1), index(i + 1, j + 1));
            }
            if (!degenerate(position(i, j), position(i + 1, j + 1), position(i + 1, j))) {
                mesh.addTriangle(index(i, j), index(i + 1, j + 1), index(i + 1, j));
            }
        }
    }
}

void addLathe(MeshBuilder& mesh, const std::vector<glm::vec2>& profile, int segments, int part,
              const std::function<float(float, int)>& radiusFactor, float density)
{
    // The profile holds (radius, height) pairs. Where it climbs the surface faces away from the
    // axis, and where it descends it faces the axis, so a bowl can go up its outside and back down
    // its inside. No caps are added; a radius of 0 at an end closes it.
    const Grid grid{static_cast<int>(profile.size()) - 1, segments, true, part, density};
    addGrid(mesh, grid, [&](int i, int j) {
        // Turning clockwise seen from above makes cross(dP/du, dP/dv) point away from the axis.
        const float angle = -glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        const glm::vec2 rowPoint = profile[static_cast<size_t>(i)];
        // The factor receives the angle as a positive value from 0 up to, but not including, a
        // full turn, along with the profile row.
        const float radius = rowPoint.x * (radiusFactor ? radiusFactor(-angle, i) : 1.0f);
        return glm::vec3(radius * std::cos(angle), rowPoint.y, radius * std::sin(angle));
    });
}

// Needs at least two path points and one radius for each. The ends stay open unless their radius
// is 0.
void addTube(MeshBuilder& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii, int sides,
             int part, float density)
{
    // Parallel-transported frames keep the rings from twisting along a bent path.
    const size_t count = path.size();
    std::vector<glm::vec3> tangents(count);
    for (size_t k = 0; k < count; ++k) {
        // The direction at a point runs from its predecessor to its successor, with one-sided
        // differences at the ends. Those two points must not coincide, or there is no direction to
        // normalise.
        const glm::vec3 ahead = path[std::min(k + 1, count - 1)];
        const glm::vec3 behind = path[k == 0 ? 0 : k - 1];
        tangents[k] = glm::normalize(ahead - behind);
    }
    std::vector<glm::vec3> normals(count);
    // A path starting nearly vertical would be almost parallel to the y axis and leave no usable
    // cross product, so the x axis steps in.
    const glm::vec3 helper = std::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    normals[0] = glm::normalize(glm::cross(helper, tangents[0]));
    for (size_t k = 1; k < count; ++k) {
        // Removes the part of the previous normal that lies along the new tangent. Normal (1, 0,
        // 0) with tangent (0.6, 0.8, 0) leaves (0.64, -0.48, 0), normalised to (0.8, -0.6, 0). A
        // bend that turns the tangent onto the previous normal would leave nothing, so sharp
        // corners need points in between.
        const glm::vec3 projected = normals[k - 1] - tangents[k] * glm::dot(normals[k - 1], tangents[k]);
        normals[k] = glm::normalize(projected);
    }
    const Grid grid{static_cast<int>(count) - 1, sides, true, part, density};
    addGrid(mesh, grid, [&](int i, int j) {
        const auto k = static_cast<size_t>(i);
        const float angle = glm::two_pi<float>() * static_cast<float>(j % sides) / static_cast<float>(sides);
        const glm::vec3 binormal = glm::cross(tangents[k], normals[k]);
        // Around the ring from the normal towards the binormal, so the surface faces outward.
        return path[k] + radii[k] * (std::cos(angle) * normals[k] + std::sin(angle) * binormal);
    });
}

void addRoundSurface(MeshBuilder& mesh, int rings, int segments, int part, float density,
                     const std::function<glm::vec3(glm::vec3)>& pointOf)
{
    // The callback gets a unit direction and returns the surface point. It must give equal points
    // for equal directions, because the seam column and all columns of a pole row ask for the same
    // one.
    addGrid(mesh, {rings, segments, true, part, density}, [&](int i, int j) {
        // From the south pole (row 0) to the north pole, clockwise seen from above.
        const float polar = glm::pi<float>() * (1.0f - static_cast<float>(i) / static_cast<float>(rings));
        const float azimuth = -glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        glm::vec3 direction(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
        // Float sine and cosine do not close exactly at the poles. The exact direction makes the
        // whole row one point, which lets addGrid drop the empty triangles and average the normal.
        if (i == 0 || i == rings) {
            direction = glm::vec3(0.0f, i == 0 ? -1.0f : 1.0f, 0.0f);
        }
        return pointOf(direction);
    });
}

void addEllipsoid(MeshBuilder& mesh, glm::vec3 center, glm::vec3 radii, int rings, int segments, int part,
                  const std::function<float(glm::vec3)>& radiusFactor, float density)
{
    addRoundSurface(mesh, rings, segments, part, density, [&](glm::vec3 direction) {
        // The factor sees the direction before the radii stretch it. With radii (2, 1, 1),
        // direction (1, 0, 0) and factor 1.5 the point lies 3 from the centre along x.
        return center + direction * radii * (radiusFactor ? radiusFactor(direction) : 1.0f);
    });
}

// Expects low below high on each axis; a single swapped pair would turn the faces inward.
void addBox(MeshBuilder& mesh, glm::vec3 low, glm::vec3 high, int part, float density)
{
    const glm::vec3 size = high - low;
    // Each face: an origin corner and two edges whose cross product points outward.
    const struct {
        glm::vec3 origin;
        glm::vec3 u;
        glm::vec3 v;
    } faces[] = {
        {low, {0, 0, size.z}, {0, size.y, 0}},                               // -x
        {{high.x, low.y, high.z}, {0, 0, -size.z}, {0, size.y, 0}},          // +x
        {low, {size.x, 0, 0}, {0, 0, size.z}},                               // -y
        {{low.x, high.y, low.z}, {0, 0, size.z}, {size.x, 0, 0}},            // +y
        {{high.x, low.y, low.z}, {-size.x, 0, 0}, {0, size.y, 0}},           // -z
        {{low.x, low.y, high.z}, {size.x, 0, 0}, {0, size.y, 0}},            // +z
    };
    for (const auto& face : faces) {
        // A grid per face gives each its own vertices, so edges stay hard and normals flat: 24
        // vertices, 12 triangles and six charts in all.
        addGrid(mesh, {1, 1, false, part, density}, [&](int i, int j) {
            return face.origin + static_cast<float>(j) * face.u + static_cast<float>(i) * face.v;
        });
    }
}

// Ear clipping: repeatedly cuts off a convex corner that contains no other corner. The polygon
// must run counter-clockwise without crossing itself; n corners then give n - 2 triangles, indexed
// into the input. A square gives (3, 0, 1) and then (1, 2, 3).
std::vector<glm::uvec3> triangulate(const std::vector<glm::vec2>& polygon)
{
    std::vector<uint32_t> remaining(polygon.size());
    for (size_t k = 0; k < polygon.size(); ++k) {
        remaining[k] = static_cast<uint32_t>(k);
    }
    const auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    std::vector<glm::uvec3> triangles;
    while (remaining.size() > 3) {
        bool clipped = false;
        const size_t n = remaining.size();
        for (size_t k = 0; k < n && !clipped; ++k) {
            const uint32_t ia = remaining[(k + n - 1) % n];
            const uint32_t ib = remaining[k];
            const uint32_t ic = remaining[(k + 1) % n];
            const glm::vec2 a = polygon[ia];
            const glm::vec2 b = polygon[ib];
            const glm::vec2 c = polygon[ic];
            if (cross(a, b, c) <= 1e-9f) {
                continue;   // reflex or flat corner: not an ear
            }
            bool empty = true;
            for (const uint32_t other : remaining) {
                if (other == ia || other == ib || other == ic) {
                    continue;
                }
                const glm::vec2 p = polygon[other];
                // Points on an edge count as inside, so no cut passes through another corner.
                if (cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.emplace_back(ia, ib, ic);
                // Erasing shifts the positions behind k, so the search restarts from the first
                // corner with a fresh count.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
            }
        }
        if (!clipped) {
            break;   // not a simple polygon: stop rather than loop forever
        }
    }
    if (remaining.size() == 3) {
        triangles.emplace_back(remaining[0], remaining[1], remaining[2]);
    }
    return triangles;
}

// The outline lies in the xy plane, counter-clockwise and without repeating its first point, since
// an edge of no length has no normal. The solid is centred on z = 0.
void addExtrusion(MeshBuilder& mesh, const std::vector<glm::vec2>& outline, float depth, int part, float density)
{
    const float half = depth * 0.5f;
    const std::vector<glm::uvec3> capTriangles = triangulate(outline);

    // Caps: the front one (+z) as the outline runs, the back one mirrored.
    for (const float side : {1.0f, -1.0f}) {
        const int chart = mesh.addChart(part, density);
        const auto first = static_cast<uint32_t>(mesh.vertices().size());
        for (const glm::vec2 p : outline) {
            // The back cap negates u because x runs the other way seen from behind, which keeps
            // its texture from being mirrored.
            mesh.addVertex({{p.x, p.y, side * half}, {0.0f, 0.0f, side}, {side * p.x, p.y}, chart});
        }
        for (const glm::uvec3& t : capTriangles) {
            if (side > 0.0f) {
                mesh.addTriangle(first + t.x, first + t.y, first + t.z);
            } else {
                mesh.addTriangle(first + t.x, first + t.z, first + t.y);
            }
        }
    }

    // The side band, unrolled along the perimeter: one chart for each run of smoothly joined edges.
    const size_t n = outline.size();
    std::vector<glm::vec3> edgeNormals(n);
    for (size_t k = 0; k < n; ++k) {
        const glm::vec2 d = glm::normalize(outline[(k + 1) % n] - outline[k]);
        // Turning the edge direction a quarter clockwise points out of a counter-clockwise
        // outline: a bottom edge along (1, 0) gets (0, -1).
        edgeNormals[k] = glm::vec3(d.y, -d.x, 0.0f);
    }
    const auto smoothCorner = [&](size_t corner) {
        // Edges whose directions differ by less than 35 degrees shade as one curve: a regular
        // 16-gon turns 22.5 degrees per corner and is smooth, an octagon turns 45 and stays
        // faceted. The corner may equal n, meaning corner 0 again.
        return glm::dot(edgeNormals[(corner + n - 1) % n], edgeNormals[corner % n]) > std::cos(glm::radians(35.0f));
    };
    const auto cornerNormal = [&](size_t corner, size_t edge) {
        return smoothCorner(corner) ? glm::normalize(edgeNormals[(corner + n - 1) % n] + edgeNormals[corner % n])
                                    : edgeNormals[edge];
    };
    int chart = -1;
    float along = 0.0f;
    for (size_t k = 0; k < n; ++k) {
        // The first edge opens a chart even at a smooth corner, so a fully smooth outline unrolls
        // into one strip cut at its first point. The normals still match across that cut.
        if (chart < 0 || !smoothCorner(k)) {
            chart = mesh.addChart(part, density);
            along = 0.0f;
        }
        const glm::vec2 a = outline[k];
        const glm::vec2 b = outline[(k + 1) % n];
        const float length = glm::distance(a, b);
        const glm::vec3 na = cornerNormal(k, k);
        const glm::vec3 nb = cornerNormal(k + 1, k);
        // Edges share no vertices, but within one run the meeting ends have equal position, normal
        // and chart coordinates, so the band looks continuous.
        const uint32_t v0 = mesh.addVertex({{a.x, a.y, half}, na, {along, 0.0f}, chart});
        const uint32_t v1 = mesh.addVertex({{b.x, b.y, half}, nb, {along + length, 0.0f}, chart});
        const uint32_t v2 = mesh.addVertex({{b.x, b.y, -half}, nb, {along + length, depth}, chart});
        const uint32_t v3 = mesh.addVertex({{a.x, a.y, -half}, na, {along, depth}, chart});
        mesh.addTriangle(v0, v3, v2);
        mesh.addTriangle(v0, v2, v1);
        // Edges of length 3 and 4 in one run cover u from 0 to 3 and from 3 to 7.
        along += length;
    }
}

// Builds a rotation that carries the y axis onto the direction, which must not be zero. The turn
// about that axis follows from the helper, so straight up does not give the identity: x goes to -z
// and z to x.
glm::mat4 alignYTo(glm::vec3 direction)
{
    const glm::vec3 y = glm::normalize(direction);
    const glm::vec3 helper = std::abs(y.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(y, helper));
    // This order of the cross product keeps the axes right-handed, so placed meshes are not
    // mirrored and keep their winding.
    const glm::vec3 z = glm::cross(x, y);
    return glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f), glm::vec4(0, 0, 0, 1));
}

} // namespace primitives
