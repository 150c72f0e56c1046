// The asset generator's building blocks: polygon triangulation, mesh thinning, chart packing, the
// texel walk behind textures and lightmaps, and the lamp's falloff that lightmaps and shaders share.
#include "assetgen/ChartPacker.h"
#include "assetgen/MeshSimplifier.h"
#include "assetgen/Models.h"
#include "assetgen/Primitives.h"
#include "assetgen/SceneLight.h"
#include "assetgen/TexelRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The result is positive when a, b, c turn counter-clockwise and negative when they turn
// clockwise; the polygon sum and the checks on single triangles both rely on that sign.
float signedArea(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(AssetMeshTest, TriangulatesAConcavePolygonCompletely)
{
    // A wall outline with an arch-less gate notch and two merlons: concave in several places.
    const std::vector<glm::vec2> outline = {{0, 0},  {4, 0},  {4, 3},  {6, 3},  {6, 0},  {10, 0}, {10, 6},
                                            {8, 6},  {8, 5},  {6, 5},  {6, 6},  {2, 6},  {2, 5},  {0, 5}};
    float polygonArea = 0.0f;
    for (size_t k = 0; k < outline.size(); ++k) {
        // Triangles from the origin to each edge are summed with their signs, so the parts outside
        // the outline cancel. The modulo closes the ring. Here the sum is 60 for the full
        // rectangle, less 6 for the gate and 2 for each gap in the top: 50.
        polygonArea += signedArea({0, 0}, outline[k], outline[(k + 1) % outline.size()]);
    }
    const std::vector<glm::uvec3> triangles = primitives::triangulate(outline);
    // A simple polygon of n corners splits into n - 2 triangles, so these 14 corners give 12.
    ASSERT_EQ(triangles.size(), outline.size() - 2);
    float area = 0.0f;
    for (const glm::uvec3& t : triangles) {
        const float piece = signedArea(outline[t.x], outline[t.y], outline[t.z]);
        EXPECT_GT(piece, 0.0f) << "every triangle keeps the polygon's counter-clockwise turn";
        area += piece;
    }
    // Since each piece is positive, the pieces cannot cancel out: an overlap or a triangle across
    // the gate would push the sum above the polygon's area.
    EXPECT_NEAR(area, polygonArea, 1e-4f);
}

TEST(AssetMeshTest, BoxFacesPointOutward)
{
    MeshBuilder mesh;
    // The box is centred on the origin, which lets the test use the position of a triangle's
    // centre as the outward direction.
    primitives::addBox(mesh, glm::vec3(-1.0f, -2.0f, -3.0f), glm::vec3(1.0f, 2.0f, 3.0f), 0);
    ASSERT_EQ(mesh.triangles().size(), 12u);
    for (const glm::uvec3& t : mesh.triangles()) {
        const glm::vec3 a = mesh.vertices()[t.x].position;
        const glm::vec3 face = glm::cross(mesh.vertices()[t.y].position - a, mesh.vertices()[t.z].position - a);
        const glm::vec3 centre = (a + mesh.vertices()[t.y].position + mesh.vertices()[t.z].position) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0.0f);
        // A dot product above 0.99 keeps the stored normal within about 8 degrees of the face, so
        // normals smoothed around the box's edges would fail.
        EXPECT_GT(glm::dot(mesh.vertices()[t.x].normal, glm::normalize(face)), 0.99f);
    }
}

size_t facesAgainstTheirNormals(const MeshBuilder& mesh)
{
    size_t count = 0;
    for (const glm::uvec3& t : mesh.triangles()) {
        const std::vector<BuildVertex>& v = mesh.vertices();
        const glm::vec3 face = glm::cross(v[t.y].position - v[t.x].position, v[t.z].position - v[t.x].position);
        // The three corner normals are summed to judge the face as a whole. A face without area
        // gives 0 and is counted as against them.
        count += glm::dot(face, v[t.x].normal + v[t.y].normal + v[t.z].normal) <= 0.0f ? 1u : 0u;
    }
    return count;
}

TEST(AssetMeshTest, ThinnedSandStillCoversItsGroundOnceFacingUp)
{
    // Sand with gentle dunes, as on the tank's floor: 32 x 32 cells over 64 x 64 units.
    MeshBuilder mesh;
    const int cells = 32;
    // Rows advance towards negative z and columns towards positive x, which makes the faces look
    // up. Steps of 2 units over 32 cells give the side of 64 used for the area below.
    primitives::addGrid(mesh, {cells, cells, false, 0, 1.0f}, [](int i, int j) {
        const float x = 2.0f * static_cast<float>(j);
        const float z = -2.0f * static_cast<float>(i);
        return glm::vec3(x, 0.6f * std::sin(x * 0.1f) * std::cos(z * 0.13f), z);
    });
    // The count is taken first because simplifyMesh changes the mesh in place.
    const size_t before = mesh.triangles().size();
    simplifyMesh(mesh, 0.002f);

    EXPECT_LT(mesh.triangles().size(), before / 2);
    std::vector<bool> used(mesh.vertices().size(), false);
    double coveredArea = 0.0;
    for (const glm::uvec3& t : mesh.triangles()) {
        used[t.x] = used[t.y] = used[t.z] = true;
        const glm::vec3 a = mesh.vertices()[t.x].position;
        const glm::vec3 face = glm::cross(mesh.vertices()[t.y].position - a, mesh.vertices()[t.z].position - a);
        EXPECT_GT(face.y, 0.0f) << "every triangle still faces up: no folds, no slivers on edge";
        // face.y is twice the triangle's area seen from above, so the slope of the dunes does not
        // enter the sum. As no triangle faces down, a total of 64 x 64 leaves no room for a fold
        // that hides a hole.
        coveredArea += 0.5 * face.y;
    }
    EXPECT_NEAR(coveredArea, 64.0 * 64.0, 1e-2) << "no holes and no overlaps";
    for (size_t k = 0; k < used.size(); ++k) {
        EXPECT_TRUE(used[k]) << "vertex " << k << " is left over";
    }
}

TEST(AssetMeshTest, ThinningASpikyMineTurnsNoFaceAgainstItsNormals)
{
    // Collapsing the horns' tips at the error asked for turns faces over; the thinning backs off.
    ModelAsset mine = makeSeaMine();
    const size_t before = mine.mesh.triangles().size();
    // The mine is compared with its own state before thinning, so faces that already disagree with
    // their normals are not blamed on simplifyMesh.
    const size_t againstBefore = facesAgainstTheirNormals(mine.mesh);
    simplifyMesh(mine.mesh, 0.008f);
    EXPECT_LT(mine.mesh.triangles().size(), before * 3 / 4);
    EXPECT_LE(facesAgainstTheirNormals(mine.mesh), againstBefore);
}

TEST(AssetMeshTest, PackedChartsKeepApartInsideTheAtlas)
{
    // Charts of very different shapes, among them one far longer than wide.
    MeshBuilder mesh;
    primitives::addBox(mesh, glm::vec3(0.0f), glm::vec3(30.0f, 2.0f, 5.0f), 0);
    primitives::addEllipsoid(mesh, glm::vec3(0.0f), glm::vec3(4.0f), 8, 12, 1);
    primitives::addTube(mesh, {{0, 0, 0}, {0, 10, 0}, {3, 20, 0}}, {0.0f, 1.0f, 0.0f}, 6, 2);
    const int atlas = 256;
    const int gutter = 2;
    packCharts(mesh, atlas, gutter);

    // The bounds start inside out, so the first vertex of a chart replaces both of them.
    std::vector<glm::vec2> low(mesh.charts().size(), glm::vec2(1e9f));
    std::vector<glm::vec2> high(mesh.charts().size(), glm::vec2(-1.0f));
    for (const BuildVertex& v : mesh.vertices()) {
        ASSERT_GE(v.uv.x, 0.0f);
        ASSERT_LE(v.uv.x, 1.0f);
        ASSERT_GE(v.uv.y, 0.0f);
        ASSERT_LE(v.uv.y, 1.0f);
        // Texture coordinates are scaled to texels here, so the gutter can be compared with them
        // directly.
        low[static_cast<size_t>(v.chart)] = glm::min(low[static_cast<size_t>(v.chart)], v.uv * float(atlas));
        high[static_cast<size_t>(v.chart)] = glm::max(high[static_cast<size_t>(v.chart)], v.uv * float(atlas));
    }
    float used = 0.0f;
    for (size_t a = 0; a < low.size(); ++a) {
        used += (high[a].x - low[a].x) * (high[a].y - low[a].y);
        for (size_t b = a + 1; b < low.size(); ++b) {
            // Rectangles grown by the gutter on each side may touch but not overlap.
            const bool apart = high[a].x + gutter <= low[b].x - gutter + 1.0f || high[b].x + gutter <= low[a].x - gutter + 1.0f ||
                               high[a].y + gutter <= low[b].y - gutter + 1.0f || high[b].y + gutter <= low[a].y - gutter + 1.0f;
            // One direction with enough room is sufficient. With a gutter of 2 the condition asks
            // for a gap of at least 2 + 2 - 1 = 3 texels, the 1 being an allowance for rounding to
            // whole texels.
            EXPECT_TRUE(apart) << "charts " << a << " and " << b;
        }
    }
    EXPECT_GT(used, 0.3f * atlas * atlas) << "the charts should fill a good part of the atlas";
}

TEST(AssetMeshTest, TexelWalkInterpolatesThePositionBehindEachTexel)
{
    // One triangle spanning the lower-left half of an 8 x 8 atlas, lying in the plane y = 2 x + 1.
    MeshBuilder mesh;
    const int chart = mesh.addChart(5);
    // Positions are ten times the texture coordinates in x and z, so the point expected behind a
    // texel can be worked out from its column and row alone.
    const auto corner = [&](float u, float v) {
        return mesh.addVertex({{u * 10.0f, 2.0f * u * 10.0f + 1.0f, v * 10.0f}, {0, 1, 0}, {u, v}, chart});
    };
    mesh.addTriangle(corner(0.0f, 0.0f), corner(1.0f, 0.0f), corner(0.0f, 1.0f));
    std::vector<int> visits(64, 0);
    forEachTexel(mesh, 8, 8, [&](int x, int y, const SurfacePoint& point) {
        ++visits[static_cast<size_t>(y * 8 + x)];
        EXPECT_EQ(point.part, 5);
        // This is checked for the texels bordering the long edge too: their centres lie outside
        // the triangle, but the point they are given must still lie in its plane.
        EXPECT_NEAR(point.position.y, 2.0f * point.position.x + 1.0f, 1e-4f);
        // A texel's centre has u + v = (x + y + 1) / 8, which is at most 1 up to x + y = 7. Column
        // 3 should find x = 3.5 / 8 * 10 = 4.375.
        if (x + y <= 7) {
            // The centre lies inside (or on the long edge): the exact surface point behind it.
            EXPECT_NEAR(point.position.x, (static_cast<float>(x) + 0.5f) / 8.0f * 10.0f, 1e-4f);
            EXPECT_NEAR(point.position.z, (static_cast<float>(y) + 0.5f) / 8.0f * 10.0f, 1e-4f);
        }
    });
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int count = visits[static_cast<size_t>(y * 8 + x)];
            // The counts make 36 texels on the triangle, 7 along its long edge and 21 untouched.
            // The bordering ring is walked as well, and no texel may be visited twice.
            if (x + y <= 7) {
                EXPECT_EQ(count, 1) << x << ", " << y << " lies on the triangle";
            } else if (x + y == 8) {
                EXPECT_EQ(count, 1) << x << ", " << y << " borders the long edge";
            } else {
                EXPECT_EQ(count, 0) << x << ", " << y << " lies well outside";
            }
        }
    }
}

TEST(AssetMeshTest, LampFalloffCountsDistanceInLampUnits)
{
    EXPECT_FLOAT_EQ(lampFalloff(lamp, 0.0f), 1.0f);
    // One lamp unit away: 1 / (1 + 0.4 + 0.1).
    EXPECT_FLOAT_EQ(lampFalloff(lamp, lampDistanceUnit), 1.0f / 1.5f);
    // The floor under the lamp still gets a useful share of its light.
    EXPECT_GT(lampFalloff(lamp, 95.0f), 0.15f);
}

TEST(AssetMeshTest, SunAndLampLightFromAboveOnly)
{
    const glm::vec3 floorPoint(0.0f, -50.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(sunlightOn(up, false).x, 0.8f, 1e-6f);
    // The expected value is the bare falloff at distance 95, so light falling straight down on an
    // upward face loses nothing to its angle.
    EXPECT_NEAR(lamplightOn(floorPoint, up, false).x, lampFalloff(lamp, 95.0f), 1e-6f);
    EXPECT_EQ(sunlightOn(-up, false), glm::vec3(0.0f));
    EXPECT_EQ(lamplightOn(floorPoint, -up, false), glm::vec3(0.0f));
    // The last argument marks the surface as translucent. With it a face turned away gets the same
    // light as one turned towards the source, where the two checks above get none.
    EXPECT_EQ(sunlightOn(-up, true), sunlightOn(up, false)) << "a translucent surface is lit from behind alike";
    EXPECT_EQ(lamplightOn(floorPoint, -up, true), lamplightOn(floorPoint, up, false));
    EXPECT_GT(ambientLightOn(up).b, ambientLightOn(-up).b) << "the water's light comes more from above";
}

} // namespace
