// The generated asset files, read back as the game reads them: model sizes against the scene's
// scales and colliders, face winding, lightmap texture layouts and the flat images.
#include "app/SceneLayout.h"
#include "support/GeneratedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// --- Sizes ---------------------------------------------------------------------------------

constexpr float unchecked = std::numeric_limits<float>::quiet_NaN();

// A case gives the box side by side, so one axis may be fixed at one end, at both or at neither.
// The numbers are compared with the loaded positions before any scene scale is applied.
struct SizeCase {
    const char* path;
    glm::vec3 low;      // expected bounding box in file units; NaN leaves a side unchecked
    glm::vec3 high;
    float tolerance;    // file units
};

// GoogleTest finds this overload by the argument's type and uses it to print a failing parameter.
// Without it the report would show the struct as raw bytes instead of the model's path.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.path;
}

class ModelSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The lower and upper side of each axis are compared on their own, so a model that has the right
// size but sits off its expected place fails as well.
TEST_P(ModelSizeTest, BoundingBoxMatchesTheSceneScale)
{
    const SizeCase& c = GetParam();
    const LoadedMesh mesh = loadObj(c.path);
    // An empty mesh ends the case here, so no box is compared that no triangle stands behind.
    ASSERT_FALSE(mesh.triangles.empty());
    for (int axis = 0; axis < 3; ++axis) {
        // NaN marks a side to skip and has to be caught with isnan: it compares unequal even to
        // itself, and passed on to EXPECT_NEAR it would fail for whatever the mesh holds.
        if (!std::isnan(c.low[axis])) {
            EXPECT_NEAR(mesh.low[axis], c.low[axis], c.tolerance) << "low side of axis " << axis;
        }
        if (!std::isnan(c.high[axis])) {
            EXPECT_NEAR(mesh.high[axis], c.high[axis], c.tolerance) << "high side of axis " << axis;
        }
    }
}

// Five arms of 60 with one along +x reach 60 cos 144 degrees to the left and 60 sin 72 sideways.
const float starLeft = 60.0f * std::cos(glm::radians(144.0f));
// With these angles starLeft comes to about -48.5 and starSide to about 57.1, so the box is not
// symmetric in x: it runs from -48.5 to 60.
const float starSide = 60.0f * std::sin(glm::radians(72.0f));

// The tolerance is applied to each side, in the units of that file. Seagrass, for example, may end
// anywhere from 400 to 550 in height and start between -75 and 75, while the smallest pebble has
// only 0.02 of play around -0.2 and 0.2.
INSTANTIATE_TEST_SUITE_P(
    AssetFilesTest, ModelSizeTest,
    ::testing::Values(
        SizeCase{"assets/models/fish/fish.obj", {-16, -10, -4.5f}, {16, 10, 4.5f}, 1.0f},
        SizeCase{"assets/models/fishtank/fishtank.obj", {-50, -50, -50}, {50, 35, 50}, 0.5f},
        SizeCase{"assets/models/lightcube/lightcube.obj", {-2, -2, -2}, {2, 2, 2}, 0.25f},
        SizeCase{"assets/models/seaMine/seaMine.obj", {unchecked, 0, unchecked}, {unchecked, 1080, unchecked}, 20.0f},
        SizeCase{"assets/models/starfish/starfish.obj", {starLeft, -7.5f, -starSide}, {60, 7.5f, starSide}, 2.0f},
        SizeCase{"assets/models/coralTable/coralTable.obj", {-4.4f, 1.3f, -4.4f}, {4.4f, 6.3f, 4.4f}, 0.4f},
        SizeCase{"assets/models/woodthing/woodthing.obj", {unchecked, -102, unchecked}, {unchecked, -5, unchecked}, 3.0f},
        SizeCase{"assets/models/bigstone/bigstone.obj", {unchecked, -262, unchecked}, {unchecked, 60, unchecked}, 4.0f},
        SizeCase{"assets/models/castle/castle.obj", {-95, -32, -95}, {95, 180, 95}, 4.0f},
        SizeCase{"assets/models/chest/chest.obj", {-50, -100, -30}, {50, -30, 30}, 3.0f},
        SizeCase{"assets/models/seagrass/seagrass.obj", {unchecked, 0, unchecked}, {unchecked, 475, unchecked}, 75.0f},
        SizeCase{"assets/models/smallstoneL/smallstone.obj", {-0.6f, unchecked, unchecked}, {0.6f, unchecked, unchecked}, 0.06f},
        SizeCase{"assets/models/smallstoneM/smallstone.obj", {-0.45f, unchecked, unchecked}, {0.45f, unchecked, unchecked}, 0.05f},
        SizeCase{"assets/models/smallstoneS/smallstone.obj", {-0.3f, unchecked, unchecked}, {0.3f, unchecked, unchecked}, 0.03f},
        SizeCase{"assets/models/smallstoneXS/smallstone.obj", {-0.2f, unchecked, unchecked}, {0.2f, unchecked, unchecked}, 0.02f}));

// This checks a width wherever the rock lies along x, which a SizeCase cannot express because it
// fixes each side separately. Widths from 150 to 190 pass.
TEST(AssetFilesTest, BigRockSpansAboutOneHundredSeventyUnits)
{
    const LoadedMesh rock = loadObj("assets/models/bigstone/bigstone.obj");
    EXPECT_NEAR(rock.high.x - rock.low.x, 170.0f, 20.0f);
}

// Corals sit inside the spheres the scene uses as their colliders, and fill them.
struct SphereCase {
    // The centre and radius are in the units of the model file, as they are measured directly
    // against the loaded positions.
    const char* path;
    glm::vec3 centre;
    float radius;
};

void PrintTo(const SphereCase& c, std::ostream* os)
{
    *os << c.path;
}

class CoralColliderTest : public ::testing::TestWithParam<SphereCase> {};

// Only the farthest vertex counts. It may stick out of the sphere by 5 percent and must reach at
// least three quarters of the radius: for radius 20 that is between 15 and 21.
TEST_P(CoralColliderTest, FillsItsColliderSphere)
{
    const SphereCase& c = GetParam();
    const LoadedMesh mesh = loadObj(c.path);
    float farthest = 0.0f;
    for (const glm::vec3& p : mesh.positions) {
        // Vertices are enough here: the point of a flat triangle that is farthest from a given
        // centre is one of its corners.
        farthest = std::max(farthest, glm::distance(p, c.centre));
    }
    EXPECT_LE(farthest, c.radius * 1.05f);
    EXPECT_GE(farthest, c.radius * 0.75f);
}

INSTANTIATE_TEST_SUITE_P(AssetFilesTest, CoralColliderTest,
                         ::testing::Values(SphereCase{"assets/models/coralSpider/coralSpider.obj", {0, 0, 0}, 90.0f},
                                           SphereCase{"assets/models/coralHorn/coralHorn.obj", {0, -3, 0}, 15.0f},
                                           SphereCase{"assets/models/coralSpikey/coralSpikey.obj", {0, 10, 0}, 20.0f}));

// --- Shapes that gameplay relies on ---------------------------------------------------------

// Height of the highest surface straight above (x, z), or NaN where nothing is.
float surfaceHeightAt(const LoadedMesh& mesh, float x, float z)
{
    // NaN stands for nothing found so far. Starting from a number such as 0 would hide surfaces
    // below it, and the driftwood's top lies at negative heights.
    float top = unchecked;
    for (const glm::uvec3& t : mesh.triangles) {
        const glm::vec3 a = mesh.positions[t.x];
        const glm::vec3 b = mesh.positions[t.y];
        const glm::vec3 c = mesh.positions[t.z];
        // Twice the signed area of the triangle seen along y. Its sign depends on the winding, but
        // the weights below are divided by it, so triangles of both windings are found.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        // A triangle standing upright has no area in this view. It is skipped because the weights
        // would be divided by nearly zero.
        if (std::abs(area) < 1e-9f) {
            continue;
        }
        // wb and wc are the shares of corners b and c at (x, z), and a has the rest. With a, b and
        // c at (0, 0), (4, 0) and (0, 4), the point (1, 2) gives area 16, wb 4 / 16 = 0.25 and wc
        // 8 / 16 = 0.5.
        const float wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
        const float wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        // Points on an edge count as inside, so a drop exactly on the seam between two triangles
        // does not fall through.
        if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) {
            continue;
        }
        const float y = a.y + wb * (b.y - a.y) + wc * (c.y - a.y);
        // The first hit must replace the NaN explicitly: std::max(NaN, y) returns its first
        // argument when the comparison is false, so top would stay NaN for good.
        top = std::isnan(top) ? y : std::max(top, y);
    }
    return top;
}

// The scene drops four stones from y -10 onto the driftwood at world x -29 to -26, z 7
// (file x -8 to 4 at scale 0.25 around x -27), and four from y 0 onto the big rock at world
// x 31 to 33, z 29 to 30 (file x -33 to 0, z -17 to 0 at scale 0.06 around (33, 30)).
TEST(AssetFilesTest, DriftwoodTopCatchesTheStonesDroppedOnIt)
{
    const LoadedMesh wood = loadObj("assets/models/woodthing/woodthing.obj");
    for (const float x : {-8.0f, -4.0f, 0.0f, 4.0f}) {
        // Heights from -6.5 to -3.5 pass. A gap in the wood fails too, since surfaceHeightAt then
        // returns NaN, which is near nothing.
        EXPECT_NEAR(surfaceHeightAt(wood, x, 0.0f), -5.0f, 1.5f) << "x " << x;
    }
}

TEST(AssetFilesTest, BigRockTopCatchesTheStonesDroppedOnIt)
{
    const LoadedMesh rock = loadObj("assets/models/bigstone/bigstone.obj");
    // The second component of each drop is the file's z, not a height; it is handed on as such
    // below.
    for (const glm::vec2 drop : {glm::vec2(-33.0f, 0.0f), glm::vec2(-17.0f, -17.0f), glm::vec2(0.0f, 0.0f),
                                 glm::vec2(0.0f, -17.0f)}) {
        // Well above the middle of the rock, and below its highest point: in the dish of the ledge,
        // whose rim keeps the stones from rolling off.
        const float top = surfaceHeightAt(rock, drop.x, drop.y);
        // A drop point with no rock under it stops the test here, which tells a hole apart from a
        // surface at the wrong height.
        ASSERT_FALSE(std::isnan(top)) << drop.x << ", " << drop.y;
        EXPECT_GT(top, 20.0f) << drop.x << ", " << drop.y;
        EXPECT_LT(top, rock.high.y - 1.0f) << drop.x << ", " << drop.y;
    }
}

// A segment from `from` to `to` crosses a triangle of the mesh.
bool blocked(const LoadedMesh& mesh, glm::vec3 from, glm::vec3 to)
{
    // The direction keeps its full length, so the hit parameter h below runs from 0 at `from` to 1
    // at `to`.
    const glm::vec3 d = to - from;
    for (const glm::uvec3& t : mesh.triangles) {
        const glm::vec3 a = mesh.positions[t.x];
        const glm::vec3 e1 = mesh.positions[t.y] - a;
        const glm::vec3 e2 = mesh.positions[t.z] - a;
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // The determinant vanishes when the segment runs parallel to the triangle's plane or the
        // triangle has no area. Both are passed over as no crossing. Its sign is not tested, so a
        // triangle blocks from either side.
        if (std::abs(det) < 1e-9f) {
            continue;
        }
        const glm::vec3 s = from - a;
        // u and v are the hit's shares along e1 and e2. For the triangle (0, 0, 0), (4, 0, 0), (0,
        // 4, 0) and a segment from (1, 1, 2) to (1, 1, -2), det is 64, u and v are 16 / 64 = 0.25
        // and h is 32 / 64 = 0.5: a hit halfway.
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(d, q) / det;
        const float h = glm::dot(e2, q) / det;
        // The first three conditions keep the hit inside the triangle, the last two keep it on the
        // segment. A triangle farther along the same line does not block.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && h >= 0.0f && h <= 1.0f) {
            return true;
        }
    }
    return false;
}

TEST(AssetFilesTest, CastleGateLetsTheFishIntoTheCourtyard)
{
    // The fish is 0.8 world units in radius: 10 file units across x at the castle's scale 0.08.
    const LoadedMesh castle = loadObj("assets/models/castle/castle.obj");
    // Nine parallel segments probe the opening, from z 150, outside the castle's expected side at
    // 95, to z 30 within it. They are single lines, so geometry that passes between them is not
    // noticed.
    for (const float x : {-20.0f, 0.0f, 20.0f}) {
        for (const float y : {-25.0f, 0.0f, 20.0f}) {
            EXPECT_FALSE(blocked(castle, {x, y, 150.0f}, {x, y, 30.0f})) << "x " << x << " y " << y;
        }
    }
    // The counter-check: if blocked() found nothing at all, the nine segments above would pass
    // without proving anything.
    EXPECT_TRUE(blocked(castle, {50.0f, 0.0f, 150.0f}, {50.0f, 0.0f, 30.0f})) << "the wall beside the gate";
}

TEST(AssetFilesTest, PebblesAreConvexEnoughForHullBodies)
{
    for (const char* path : {"assets/models/smallstoneL/smallstone.obj", "assets/models/smallstoneM/smallstone.obj",
                             "assets/models/smallstoneS/smallstone.obj", "assets/models/smallstoneXS/smallstone.obj"}) {
        const LoadedMesh stone = loadObj(path);
        // The diagonal of the bounding box serves as the measure, so the same percentages suit all
        // four stone sizes.
        const float size = glm::length(stone.high - stone.low);
        float worstBulge = 0.0f;
        for (const glm::uvec3& t : stone.triangles) {
            const glm::vec3 a = stone.positions[t.x];
            const glm::vec3 n = glm::cross(stone.positions[t.y] - a, stone.positions[t.z] - a);
            // A triangle without area has no direction, and normalizing its zero vector would
            // bring NaN into the comparison.
            if (glm::length(n) < 1e-12f) {
                continue;
            }
            for (const glm::vec3& p : stone.positions) {
                // The dot product is how far a vertex stands in front of the face's plane. On a
                // convex solid with outward faces none does, so the largest value stays near 0; a
                // dent shows up as a vertex in front of the faces around it.
                worstBulge = std::max(worstBulge, glm::dot(glm::normalize(n), p - a));
            }
        }
        EXPECT_LT(worstBulge, 0.02f * size) << path;
        // The middle of the bounding box has to stay near the file's origin, within 5 percent of
        // the stone's diagonal.
        EXPECT_NEAR(glm::length(0.5f * (stone.low + stone.high)), 0.0f, 0.05f * size) << path;
    }
}

// --- Faces and texture layouts ---------------------------------------------------------------

std::vector<std::string> allModelPaths()
{
    // The list starts with the fish, adds each model named in the scene once, and ends with the
    // mine and the starfish, whose files are given by path here as in the triangle budget below.
    std::vector<std::string> paths = {"assets/models/fish/fish.obj"};
    for (const ScenePlacement& row : sceneLayout()) {
        // Rows may come without a model, and the null check has to stand first because the search
        // compares the path's text.
        if (row.model != nullptr && std::find(paths.begin(), paths.end(), row.model) == paths.end()) {
            paths.emplace_back(row.model);
        }
    }
    paths.emplace_back("assets/models/seaMine/seaMine.obj");
    paths.emplace_back("assets/models/starfish/starfish.obj");
    return paths;
}

TEST(AssetFilesTest, FacesWindCounterClockwiseAroundTheirNormals)
{
    // Culling keeps the counter-clockwise side; the lighting uses the normals. They must agree.
    for (const std::string& path : allModelPaths()) {
        const LoadedMesh mesh = loadObj(path);
        size_t disagreeing = 0;
        for (const glm::uvec3& t : mesh.triangles) {
            const glm::vec3 face = glm::cross(mesh.positions[t.y] - mesh.positions[t.x],
                                              mesh.positions[t.z] - mesh.positions[t.x]);
            const glm::vec3 normals = mesh.normals[t.x] + mesh.normals[t.y] + mesh.normals[t.z];
            // A triangle without area, or one square to its normals, gives a product of 0 and
            // counts as disagreeing.
            disagreeing += glm::dot(face, normals) <= 0.0f ? 1u : 0u;
        }
        // The integer division allows one disagreeing face per full 200: five in a mesh of 1000
        // triangles, none in a mesh of fewer than 200.
        EXPECT_LE(disagreeing, mesh.triangles.size() / 200) << path;
        // An empty mesh would pass the line above with 0 against 0.
        EXPECT_FALSE(mesh.triangles.empty()) << path;
    }
}

TEST(AssetFilesTest, SolidsFaceOutwardAndTheTankFacesInward)
{
    for (const std::string& path : allModelPaths()) {
        if (path.find("seagrass") != std::string::npos) {
            continue;   // blades carry both windings and enclose nothing
        }
        const LoadedMesh mesh = loadObj(path);
        double volume = 0.0;
        for (const glm::uvec3& t : mesh.triangles) {
            // Each triangle spans a tetrahedron with the origin, and its signed volume is added.
            // Over a closed surface the parts outside cancel, leaving a positive volume when the
            // faces turn outward and a negative one when they turn inward. Doubles keep that
            // cancelling accurate.
            volume += glm::dot(glm::dvec3(mesh.positions[t.x]),
                               glm::cross(glm::dvec3(mesh.positions[t.y]), glm::dvec3(mesh.positions[t.z]))) / 6.0;
        }
        if (path.find("fishtank") != std::string::npos) {
            EXPECT_LT(volume, 0.0) << path;
        } else {
            EXPECT_GT(volume, 0.0) << path;
        }
    }
}

// Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b. For
// (0, 0), (1, 0), (0, 1) it is 1.
double cross2(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Separating-axis test of two triangles' interiors: touching edges do not count as overlap.
bool interiorsOverlap(const glm::dvec2 (&a)[3], const glm::dvec2 (&b)[3])
{
    // The slack is in units of cross2, twice an area in texture space. Rounding along a shared
    // edge stays below it and is not taken for overlap.
    const double slack = 1e-7;
    for (const auto* triangle : {&a, &b}) {
        const auto& t = *triangle;
        // Multiplying by the orientation puts the triangle's inside on the positive side of each
        // of its edges, whichever way it winds, so mirrored charts are handled alike.
        const double orientation = cross2(t[0], t[1], t[2]) > 0.0 ? 1.0 : -1.0;
        for (int e = 0; e < 3; ++e) {
            const glm::dvec2 p = t[e];
            const glm::dvec2 q = t[(e + 1) % 3];
            const auto& other = triangle == &a ? b : a;
            bool allOutside = true;
            for (int k = 0; k < 3; ++k) {
                allOutside = allOutside && orientation * cross2(p, q, other[k]) <= slack;
            }
            // One edge with the whole other triangle on its outer side proves the two apart. For
            // convex shapes in the plane the edges of both are the only lines that need trying,
            // hence the outer loop over a and b.
            if (allOutside) {
                return false;
            }
        }
    }
    return true;
}

TEST(AssetFilesTest, LightmappedModelsHaveNonOverlappingTextureLayouts)
{
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement != Placement::LightmappedModel) {
            continue;
        }
        const LoadedMesh mesh = loadObj(row.model);
        ASSERT_FALSE(mesh.triangles.empty()) << row.model;
        for (const glm::vec2& uv : mesh.uvs) {
            // The range is asserted before the grid is filled because the cell numbers below are
            // computed directly from these coordinates.
            ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << row.model;
        }
        // Bucket the texture-space triangles on a grid, then test the pairs that share a cell.
        const int cells = 64;
        std::vector<std::vector<size_t>> grid(static_cast<size_t>(cells * cells));
        std::vector<std::array<glm::dvec2, 3>> shapes;
        for (const glm::uvec3& t : mesh.triangles) {
            shapes.push_back({glm::dvec2(mesh.uvs[t.x]), glm::dvec2(mesh.uvs[t.y]), glm::dvec2(mesh.uvs[t.z])});
            const auto& s = shapes.back();
            ASSERT_GT(std::abs(cross2(s[0], s[1], s[2])), 0.0) << row.model << ": a triangle without texture area";
            const glm::dvec2 low = glm::min(s[0], glm::min(s[1], s[2]));
            const glm::dvec2 high = glm::max(s[0], glm::max(s[1], s[2]));
            // A triangle is entered in each cell its bounding box touches. A coordinate of exactly
            // 1 would give cell 64, one past the end, so the upper bound is clamped: a span from
            // 0.5 to 1 covers cells 32 to 63.
            for (int y = static_cast<int>(low.y * cells); y <= std::min(cells - 1, static_cast<int>(high.y * cells)); ++y) {
                for (int x = static_cast<int>(low.x * cells); x <= std::min(cells - 1, static_cast<int>(high.x * cells)); ++x) {
                    grid[static_cast<size_t>(y * cells + x)].push_back(shapes.size() - 1);
                }
            }
        }
        size_t overlaps = 0;
        for (const auto& bucket : grid) {
            for (size_t i = 0; i < bucket.size(); ++i) {
                for (size_t j = i + 1; j < bucket.size(); ++j) {
                    const glm::dvec2 a[3] = {shapes[bucket[i]][0], shapes[bucket[i]][1], shapes[bucket[i]][2]};
                    const glm::dvec2 b[3] = {shapes[bucket[j]][0], shapes[bucket[j]][1], shapes[bucket[j]][2]};
                    // Overlapping triangles share a point and so a cell, which means no such pair
                    // is missed. A pair sharing several cells is counted several times, which does
                    // no harm as the expected count is 0.
                    overlaps += interiorsOverlap(a, b) ? 1u : 0u;
                }
            }
        }
        EXPECT_EQ(overlaps, 0u) << row.model;
    }
}

// Models are counted once per placement and not once per file, since repeated models are drawn
// repeatedly.
TEST(AssetFilesTest, TheWholeLevelStaysWithinASoftwareRenderersBudget)
{
    size_t triangles = loadObj("assets/models/fish/fish.obj").triangles.size();
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement == Placement::Bomb) {
            triangles += loadObj("assets/models/seaMine/seaMine.obj").triangles.size();
        } else if (row.placement == Placement::Star) {
            triangles += loadObj("assets/models/starfish/starfish.obj").triangles.size();
        } else if (row.model != nullptr) {
            triangles += loadObj(row.model).triangles.size();
        }
    }
    EXPECT_LT(triangles, 100000u);
    EXPECT_GT(triangles, 20000u) << "and is furnished";
}

// --- Images ----------------------------------------------------------------------------------

TEST(AssetFilesTest, LightmapsAreColourImagesTheTextureClassUploads)
{
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement == Placement::LightmappedModel) {
            const Picture lightmap = readPicture(row.lightmap);
            EXPECT_EQ(lightmap.channels, 3) << row.lightmap;
            EXPECT_GE(lightmap.width, 256) << row.lightmap;
        }
    }
}

TEST(AssetFilesTest, HudImagesFitTheirPlacesOnScreen)
{
    for (const char* bar : {"healthbar_empty", "healthbar_red", "healthbar_yellow", "healthbar_green"}) {
        const Picture picture = readPicture(std::string("assets/textures/gui/") + bar + ".png");
        EXPECT_EQ(picture.channels, 4) << bar;
        EXPECT_NEAR(picture.width, 200, 20) << bar;
        EXPECT_NEAR(picture.height, 48, 8) << bar;
    }
    const Picture icon = readPicture("assets/textures/gui/starfish2_min.png");
    EXPECT_EQ(icon.channels, 4);
    // The integer division lets widths up to 124 through: 124 * 33 / 100 is 40, while 125 gives
    // 41.
    EXPECT_LE(icon.width * 33 / 100, 40) << "icons are 40 pixels apart at scale 0.33";
    EXPECT_GT(icon.width, 40);
    EXPECT_EQ(icon.at(0, 0, 3), 0) << "transparent around the star";
    EXPECT_EQ(icon.at(icon.width / 2, icon.height / 2, 3), 255);
}

TEST(AssetFilesTest, HealthBarsShowMoreColourWithMoreLives)
{
    const auto litPixels = [](const char* name) {
        const Picture picture = readPicture(std::string("assets/textures/gui/") + name + ".png");
        int lit = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int r = picture.at(x, y, 0);
                const int g = picture.at(x, y, 1);
                const int b = picture.at(x, y, 2);
                // A pixel is lit when it is fully opaque and its red or green exceeds blue by more
                // than 80. Red (200, 40, 30) counts, as 200 > 110; grey (200, 200, 200) does not,
                // as 200 < 280.
                lit += std::max(r, g) > b + 80 && picture.at(x, y, 3) == 255 ? 1 : 0;
            }
        }
        return lit;
    };
    const int empty = litPixels("healthbar_empty");
    const int red = litPixels("healthbar_red");
    const int yellow = litPixels("healthbar_yellow");
    const int green = litPixels("healthbar_green");
    EXPECT_LT(empty, red);
    EXPECT_LT(red, yellow);
    EXPECT_LT(yellow, green);
}

TEST(AssetFilesTest, FireAtlasBurnsDownOverItsSixteenStages)
{
    const Picture atlas = readPicture("assets/textures/particles/fireAtlas.png");
    ASSERT_EQ(atlas.channels, 4);
    ASSERT_EQ(atlas.width, atlas.height);
    // The width must divide by four or the cells cut out below would drift away from the stages.
    ASSERT_EQ(atlas.width % 4, 0);
    const int cell = atlas.width / 4;
    std::vector<double> brightness;
    for (int stage = 0; stage < 16; ++stage) {
        // Read left to right, top to bottom from the image's first row.
        const int x0 = (stage % 4) * cell;
        // Stage 6, for example, lies in column 6 % 4 = 2 and row 6 / 4 = 1.
        const int y0 = (stage / 4) * cell;
        double sum = 0.0;
        for (int y = y0; y < y0 + cell; ++y) {
            for (int x = x0; x < x0 + cell; ++x) {
                // Red plus green is divided by 510, twice 255, and weighted by alpha, so an opaque
                // pure yellow texel adds 1 and a transparent one nothing.
                sum += atlas.at(x, y, 3) / 255.0 * (atlas.at(x, y, 0) + atlas.at(x, y, 1)) / 510.0;
            }
        }
        brightness.push_back(sum / (cell * cell));
    }
    EXPECT_GT(brightness.front(), 0.01);
    EXPECT_GT(brightness.front(), 4.0 * brightness.back());
    EXPECT_EQ(atlas.at(0, 0, 3), 0) << "each stage fades out towards its cell's corners";

    // A burst adds a hundred of them up: a hot yellow core in the first stage, and blue so low
    // everywhere that overlapping flames sum to orange and yellow, never to white.
    const int centre = cell / 2;
    EXPECT_GT(atlas.at(centre, centre, 0), 200);
    EXPECT_GT(atlas.at(centre, centre, 1), 120);
    EXPECT_GT(atlas.at(centre, centre, 3), 0);
    int bluest = 0;
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < atlas.width; ++x) {
            // Blue counts only as far as the texel covers: blue 100 at alpha 128 gives 100 * 128 /
            // 255 = 50, which still passes.
            bluest = std::max(bluest, atlas.at(x, y, 2) * atlas.at(x, y, 3) / 255);
        }
    }
    EXPECT_LT(bluest, 64) << "blue light in the fire, weighted by its cover";
}

TEST(AssetFilesTest, StarIsASparkleOnTransparency)
{
    const Picture star = readPicture("assets/textures/particles/star.png");
    ASSERT_EQ(star.channels, 4);
    EXPECT_GT(star.at(star.width / 2, star.height / 2, 3), 240);
    EXPECT_EQ(star.at(0, 0, 3), 0);
    // The opposite corner is read as well, so a star shifted off the middle of its image is more
    // likely to be caught.
    EXPECT_EQ(star.at(star.width - 1, star.height - 1, 3), 0);
}

} // namespace
