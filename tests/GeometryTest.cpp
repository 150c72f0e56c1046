/*
 * Checks the vertex arrays that the Geometry generators return for planes, cylinders and spheres.
 * Tests on small shapes pin exact positions, normals, uvs and index orders that can be worked out
 * by hand, while parameterised suites check wider rules, such as totals, surface distance and
 * index range, over lists of arguments. The pinned vertex order matters: other checks find a
 * vertex by index arithmetic that relies on it. Arguments that describe no drawable shape must
 * give empty arrays.
 */
#include "render/Geometry.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// About eight float steps at 1.0, room for the rounding of sine and cosine on unit-sized values;
// radius checks on larger shapes use 1e-5.
constexpr float tolerance = 1e-6f;

// Compares component by component with a strict less-than, so a NaN in either vector gives false.
bool near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

template <glm::length_t L>
bool finite(const glm::vec<L, float>& value)
{
    for (glm::length_t i = 0; i < L; ++i) {
        if (!std::isfinite(value[i])) {
            return false;
        }
    }
    return true;
}

// ---- planes -------------------------------------------------------------------------------------

struct PlaneCase {
    std::string label;
    glm::vec3 normal;
    std::vector<glm::vec3> corners;  // for width 60 (w = 30) and depth 20 (d = 10)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlaneCase to print the label in reports.
void PrintTo(const PlaneCase& plane, std::ostream* out)
{
    *out << plane.label;
}

const std::vector<glm::vec3> horizontalCorners = {{-30, 0, -10}, {30, 0, -10}, {30, 0, 10}, {-30, 0, 10}};
// A plane facing along x lays its width along z and its depth along y: 60 gives z from -30 to 30,
// and 20 gives y from -10 to 10. Both signs of the normal share one list.
const std::vector<glm::vec3> xFacingCorners = {{0, -10, -30}, {0, -10, 30}, {0, 10, 30}, {0, 10, -30}};
const std::vector<glm::vec3> zFacingCorners = {{-30, -10, 0}, {30, -10, 0}, {30, 10, 0}, {-30, 10, 0}};

class GeometryPlaneTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(GeometryPlaneTest, CornersNormalsUvsAndBothWindings)
{
    const GeometryData data = Geometry::makePlane(60.0f, 20.0f, GetParam().normal);
    EXPECT_EQ(data.positions, GetParam().corners);
    EXPECT_EQ(data.normals, std::vector<glm::vec3>(4, glm::vec3(0, 1, 0))) << "every plane reports an up normal";
    EXPECT_EQ(data.uvs, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // The last six indices are the first two triangles with reversed winding: 0, 1, 2 returns as
    // 0, 2, 1, and 2, 3, 0 as 2, 0, 3. Either side of the plane thus has a front face under
    // culling.
    EXPECT_EQ(data.indices, (std::vector<unsigned int>{0, 1, 2, 2, 3, 0, 0, 2, 1, 2, 0, 3}));
}

INSTANTIATE_TEST_SUITE_P(SixAxisDirections, GeometryPlaneTest,
                         ::testing::Values(PlaneCase{"Up", {0, 1, 0}, horizontalCorners},
                                           PlaneCase{"Down", {0, -1, 0}, horizontalCorners},
                                           PlaneCase{"PlusX", {1, 0, 0}, xFacingCorners},
                                           PlaneCase{"MinusX", {-1, 0, 0}, xFacingCorners},
                                           PlaneCase{"PlusZ", {0, 0, 1}, zFacingCorners},
                                           PlaneCase{"MinusZ", {0, 0, -1}, zFacingCorners}),
                         [](const auto& info) { return info.param.label; });

TEST(GeometryTest, TankFloorSpansSixtyUnits)
{
    const GeometryData data = Geometry::makePlane(60.0f, 60.0f, {0, 1, 0});
    EXPECT_EQ(data.positions,
              (std::vector<glm::vec3>{{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}}));
    EXPECT_EQ(data.indices.size(), 12u);
}

// Only an exact axis direction counts. The list has an axis of length 0.5, a slanted unit vector,
// the zero vector, a diagonal, and 1 + 1e-6, which is still distinct from 1 as a float.
TEST(GeometryTest, PlaneWithAnUnsupportedNormalIsEmpty)
{
    for (const glm::vec3 normal : {glm::vec3(0, 0.5f, 0), glm::vec3(0.6f, 0.8f, 0), glm::vec3(0, 0, 0),
                                   glm::vec3(1, 1, 0), glm::vec3(0, 1.0f + 1e-6f, 0)}) {
        const GeometryData data = Geometry::makePlane(2.0f, 2.0f, normal);
        EXPECT_TRUE(data.positions.empty() && data.indices.empty() && data.normals.empty() && data.uvs.empty())
            << "normal (" << normal.x << ", " << normal.y << ", " << normal.z << ")";
    }
}

// ---- cylinder -----------------------------------------------------------------------------------

TEST(GeometryTest, CylinderTotalsCentresAndFirstRing)
{
    const GeometryData data = Geometry::makeCylinder(2.0f, 1.0f);
    // 130 is two cap centres plus 32 segments of 4 vertices, and 384 is 32 segments of 4 triangles
    // with 3 indices each. ASSERT stops here so that the lookups below cannot run past a shorter
    // array.
    ASSERT_EQ(data.positions.size(), 130u);
    EXPECT_EQ(data.normals.size(), 130u);
    EXPECT_EQ(data.uvs.size(), 130u);
    EXPECT_EQ(data.indices.size(), 384u);

    EXPECT_EQ(data.positions[0], glm::vec3(0, -1, 0));
    EXPECT_EQ(data.normals[0], glm::vec3(0, -1, 0));
    EXPECT_EQ(data.positions[1], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.normals[1], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.uvs[0], glm::vec2(0.5f, 0.5f));

    // Segment 0 at angle 0: bottom cap, bottom side, top cap, top side.
    EXPECT_EQ(data.positions[2], glm::vec3(1, -1, 0));
    EXPECT_EQ(data.normals[2], glm::vec3(0, -1, 0));
    EXPECT_EQ(data.uvs[2], glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(data.positions[3], glm::vec3(1, -1, 0));
    EXPECT_EQ(data.normals[3], glm::vec3(1, 0, 0));
    EXPECT_EQ(data.uvs[3], glm::vec2(0, 0));
    EXPECT_EQ(data.positions[4], glm::vec3(1, 1, 0));
    EXPECT_EQ(data.normals[4], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.positions[5], glm::vec3(1, 1, 0));
    EXPECT_EQ(data.uvs[5], glm::vec2(0, 1));
    // Segment 8 is a quarter turn on: (0, y, 1).
    EXPECT_TRUE(near(data.positions[2 + 4 * 8], {0, -1, 1}));
    // Side uvs run once round the cylinder, so segment 8 of 32 has x = 8 / 32 = 0.25. Vertex 3 + 4
    // * 8 = 35 is its bottom side vertex.
    EXPECT_NEAR(data.uvs[3 + 4 * 8].x, 0.25f, tolerance);
}

TEST(GeometryTest, CylinderSideIsAUnitRingBetweenTheCaps)
{
    const GeometryData data = Geometry::makeCylinder(4.0f, 3.0f);
    // Starts at 2 because the two cap centres lie on the axis, not at the radius.
    for (size_t i = 2; i < data.positions.size(); ++i) {
        const glm::vec3 position = data.positions[i];
        EXPECT_TRUE(position.y == -2.0f || position.y == 2.0f) << "vertex " << i;
        EXPECT_NEAR(std::hypot(position.x, position.z), 3.0f, 1e-5f) << "vertex " << i;
        // After the centres, cap and side vertices alternate, so the odd ones belong to the side:
        // 3 and 5 in segment 0, 7 and 9 in segment 1.
        const bool side = i % 2 == 1;
        if (side) {
            const glm::vec3 normal = data.normals[i];
            EXPECT_EQ(normal.y, 0.0f) << "vertex " << i;
            EXPECT_NEAR(glm::length(normal), 1.0f, tolerance) << "vertex " << i;
            EXPECT_TRUE(near(normal, glm::vec3(position.x, 0, position.z) / 3.0f)) << "points outwards, vertex " << i;
        } else {
            EXPECT_EQ(data.normals[i], glm::vec3(0, position.y > 0 ? 1 : -1, 0)) << "cap vertex " << i;
        }
    }
}

TEST(GeometryTest, CylinderTrianglesOfTheFirstAndTheClosingSegment)
{
    const GeometryData data = Geometry::makeCylinder(2.0f, 1.0f);
    // Segment 0 owns vertices 2 to 5 and segment 1 owns 6 to 9. In order come the bottom cap
    // triangle, the top cap triangle and the two triangles of the side.
    const std::vector<unsigned int> first(data.indices.begin(), data.indices.begin() + 12);
    EXPECT_EQ(first, (std::vector<unsigned int>{0, 2, 6, 1, 8, 4, 3, 9, 7, 9, 3, 5}));
    // Segment 31 closes on segment 0 instead of a seam vertex.
    const std::vector<unsigned int> last(data.indices.end() - 12, data.indices.end());
    // Segment 31 starts at vertex 2 + 4 * 31 = 126. Where segment 0 named 6 to 9 for its
    // neighbour, this one names 2 to 5; counting on to 130 would leave the arrays.
    EXPECT_EQ(last, (std::vector<unsigned int>{0, 126, 2, 1, 4, 128, 127, 5, 3, 5, 127, 129}));
}

// ---- sphere -------------------------------------------------------------------------------------

TEST(GeometryTest, SmallestSphereIsTwoPolesAndAnEquator)
{
    const GeometryData data = Geometry::makeSphere(4, 1.0f, 2);
    ASSERT_EQ(data.positions.size(), 6u);
    EXPECT_EQ(data.normals.size(), 6u);
    EXPECT_EQ(data.uvs.size(), 6u);
    EXPECT_EQ(data.positions[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.positions[1], glm::vec3(0, -1, 0));
    EXPECT_EQ(data.normals[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.normals[1], glm::vec3(0, -1, 0));
    EXPECT_EQ(data.uvs[0], glm::vec2(0, 0));
    EXPECT_EQ(data.uvs[1], glm::vec2(0, 1));
    const glm::vec3 equator[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(data.positions[2 + i], equator[i])) << "ring vertex " << i;
        EXPECT_TRUE(near(data.normals[2 + i], equator[i])) << "ring vertex " << i;
        EXPECT_NEAR(data.uvs[2 + i].x, static_cast<float>(i) / 4.0f, tolerance);
        EXPECT_NEAR(data.uvs[2 + i].y, 0.5f, tolerance);
    }
    // Each longitude adds a north triangle and then a south one. The last pair wraps from ring
    // vertex 5 back to 2.
    EXPECT_EQ(data.indices,
              (std::vector<unsigned int>{0, 3, 2, 2, 3, 1, 0, 4, 3, 3, 4, 1, 0, 5, 4, 4, 5, 1, 0, 2, 5, 5, 2, 1}));
}

TEST(GeometryTest, SphereRingsJoinAfterThePoleCaps)
{
    const GeometryData data = Geometry::makeSphere(4, 2.0f, 3);
    ASSERT_EQ(data.positions.size(), 10u);
    ASSERT_EQ(data.indices.size(), 48u);
    // The south cap hangs on the last ring, which starts at vertex 6.
    EXPECT_EQ(std::vector<unsigned int>(data.indices.begin() + 3, data.indices.begin() + 6),
              (std::vector<unsigned int>{6, 7, 1}));
    // The caps of four longitudes take 4 * 6 = 24 indices, so the quads between the rings begin at
    // 24. The first joins upper vertices 2 and 3 to lower vertices 6 and 7.
    EXPECT_EQ(std::vector<unsigned int>(data.indices.begin() + 24, data.indices.begin() + 30),
              (std::vector<unsigned int>{6, 3, 7, 3, 6, 2}));
    // The last quad wraps in both rings: 9 goes back to 6 below, and 5 back to 2 above.
    EXPECT_EQ(std::vector<unsigned int>(data.indices.end() - 6, data.indices.end()),
              (std::vector<unsigned int>{9, 2, 6, 2, 9, 5}));
}

struct SphereTotals {
    unsigned int longitude;
    unsigned int latitude;
};

void PrintTo(const SphereTotals& sphere, std::ostream* out)
{
    *out << sphere.longitude << " by " << sphere.latitude;
}

class GeometrySphereTest : public ::testing::TestWithParam<SphereTotals> {};

TEST_P(GeometrySphereTest, TotalsAndEveryVertexOnTheSurface)
{
    const auto [longitude, latitude] = GetParam();
    const float radius = 1.5f;
    const GeometryData data = Geometry::makeSphere(longitude, radius, latitude);
    // Two poles plus one ring for each inner latitude: 64 by 32 gives 2 + 64 * 31 = 1986 vertices.
    // Two triangles per ring vertex make 6 * 64 * 31 = 11904 indices.
    EXPECT_EQ(data.positions.size(), 2 + longitude * (latitude - 1));
    EXPECT_EQ(data.indices.size(), 6 * longitude * (latitude - 1));
    for (size_t i = 0; i < data.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(data.positions[i]), radius, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(glm::length(data.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_TRUE(near(data.normals[i], data.positions[i] / radius)) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(SegmentCounts, GeometrySphereTest,
                         ::testing::Values(SphereTotals{4, 2}, SphereTotals{3, 2}, SphereTotals{5, 3},
                                           SphereTotals{64, 32}, SphereTotals{32, 64}));

// ---- every generator, degenerate arguments included ---------------------------------------------

struct GeneratorCase {
    std::string label;
    std::function<GeometryData()> make;
    bool empty;  // the arguments describe no drawable shape
};

void PrintTo(const GeneratorCase& generator, std::ostream* out)
{
    *out << generator.label;
}

class GeometryGeneratorTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GeometryGeneratorTest, ArraysMatchAndIndicesStayInRange)
{
    const GeometryData data = GetParam().make();
    EXPECT_EQ(data.positions.empty(), GetParam().empty);
    EXPECT_EQ(data.normals.size(), data.positions.size());
    EXPECT_EQ(data.uvs.size(), data.positions.size());
    EXPECT_EQ(data.indices.size() % 3, 0u);
    if (GetParam().empty) {
        EXPECT_TRUE(data.indices.empty());
    }
    // An index equal to the vertex count is already out of range. ASSERT ends the test at the
    // first bad one instead of reporting thousands.
    for (const unsigned int index : data.indices) {
        ASSERT_LT(index, data.positions.size());
    }
    // Dividing by a zero length would leave NaN or infinity here even though the array sizes
    // match.
    for (size_t i = 0; i < data.positions.size(); ++i) {
        ASSERT_TRUE(finite(data.positions[i]) && finite(data.normals[i]) && finite(data.uvs[i]))
            << "vertex " << i;
    }
}

// The cases sit on both sides of the limits: three longitudes with two latitudes still make a
// sphere, but two longitudes or one latitude do not. A cylinder of height 0 counts as a shape, one
// of radius 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeometryGeneratorTest,
    ::testing::Values(
        GeneratorCase{"PlaneUp", [] { return Geometry::makePlane(1, 1, {0, 1, 0}); }, false},
        GeneratorCase{"PlaneMinusX", [] { return Geometry::makePlane(1, 1, {-1, 0, 0}); }, false},
        GeneratorCase{"PlaneSlanted", [] { return Geometry::makePlane(1, 1, {0.6f, 0.8f, 0}); }, true},
        GeneratorCase{"PlaneZeroNormal", [] { return Geometry::makePlane(1, 1, {0, 0, 0}); }, true},
        GeneratorCase{"Cylinder", [] { return Geometry::makeCylinder(2, 1); }, false},
        GeneratorCase{"FlatCylinder", [] { return Geometry::makeCylinder(0, 1); }, false},
        GeneratorCase{"CylinderZeroRadius", [] { return Geometry::makeCylinder(2, 0); }, true},
        GeneratorCase{"SphereGame", [] { return Geometry::makeSphere(64, 1, 32); }, false},
        GeneratorCase{"SphereCollision", [] { return Geometry::makeSphere(32, 1, 64); }, false},
        GeneratorCase{"SphereSmallest", [] { return Geometry::makeSphere(3, 1, 2); }, false},
        GeneratorCase{"SphereOneLatitude", [] { return Geometry::makeSphere(8, 1, 1); }, true},
        GeneratorCase{"SphereNoLatitude", [] { return Geometry::makeSphere(8, 1, 0); }, true},
        GeneratorCase{"SphereTwoLongitudes", [] { return Geometry::makeSphere(2, 1, 8); }, true},
        GeneratorCase{"SphereNoLongitude", [] { return Geometry::makeSphere(0, 1, 8); }, true},
        GeneratorCase{"SphereZeroRadius", [] { return Geometry::makeSphere(8, 0, 8); }, true}),
    [](const auto& info) { return info.param.label; });

} // namespace
