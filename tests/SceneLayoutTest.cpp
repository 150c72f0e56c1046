/*
 * Pins down the table of rows that sceneLayout returns and the two things derived from it: the
 * model, origin and scale that modelPlacementOf gives for a row, and the list of files from
 * sceneModelFiles. Rows are picked by fixed index from 0, so inserting, removing or moving a row
 * in the layout shifts what these tests look at.
 */
#include "app/SceneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// count_if returns a signed number; the cast lets it be compared with the unsigned literals below.
size_t countOf(Placement placement)
{
    const auto rows = sceneLayout();
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                             [&](const ScenePlacement& row) { return row.placement == placement; }));
}

TEST(SceneLayoutTest, HoldsTheWholeLevel)
{
    // The six kinds counted below make up 38 of these rows; the other 20 are of kinds not counted
    // here.
    EXPECT_EQ(sceneLayout().size(), 58u);
    EXPECT_EQ(countOf(Placement::Bomb), 9u);
    EXPECT_EQ(countOf(Placement::Star), 5u);
    EXPECT_EQ(countOf(Placement::Plane), 6u);
    EXPECT_EQ(countOf(Placement::Cylinder), 6u);
    EXPECT_EQ(countOf(Placement::Sphere), 3u);
    EXPECT_EQ(countOf(Placement::LightmappedModel), 9u);
}

TEST(SceneLayoutTest, SixPlanesAreTheFirstBodies)
{
    // Rows without a body before them: the tank and the lamp panel.
    const auto rows = sceneLayout();
    EXPECT_EQ(rows[0].placement, Placement::LightmappedModel);
    EXPECT_EQ(rows[0].withPhysics, 0);
    EXPECT_EQ(rows[1].placement, Placement::Model);
    EXPECT_EQ(rows[1].withPhysics, 0);
    // Rows 2 to 7, directly after the two rows without a body.
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_EQ(rows[i].placement, Placement::Plane) << i;
    }
}

TEST(SceneLayoutTest, ModelPlacementsPutMinesOnTheirChainsAndLeaveBodiesWithoutModels)
{
    const auto rows = sceneLayout();
    const ModelPlacement castle = modelPlacementOf(rows[38]);
    EXPECT_STREQ(castle.model, "assets/models/castle/castle.obj");
    EXPECT_EQ(castle.origin, glm::vec3(0, -47, -35));
    EXPECT_EQ(castle.scale, glm::vec3(0.08f, 0.1f, 0.08f));

    const ModelPlacement mine = modelPlacementOf(rows[8]);   // addBomb at (10, -25, 10)
    EXPECT_STREQ(mine.model, "assets/models/seaMine/seaMine.obj");
    // The model hangs 8 units below the row's own position: y goes from -25 to -33, while x and z
    // stay.
    EXPECT_EQ(mine.origin, glm::vec3(10, -33, 10));
    EXPECT_EQ(mine.scale, glm::vec3(0.01f));

    const ModelPlacement starfish = modelPlacementOf(rows[17]);   // addStar at (36, -38, -41.5)
    EXPECT_STREQ(starfish.model, "assets/models/starfish/starfish.obj");
    EXPECT_EQ(starfish.origin, glm::vec3(36, -38, -41.5f));
    EXPECT_EQ(starfish.scale, glm::vec3(0.01f));

    for (const size_t body : {2u, 23u, 31u}) {   // a plane, a cylinder, a sphere
        // A null model marks a row with nothing to draw, so callers have to test for it before
        // using the name as a string.
        EXPECT_EQ(modelPlacementOf(rows[body]).model, nullptr) << body;
    }
}

TEST(SceneLayoutTest, ModelFilesNameEveryDrawnModelOnceInTheOrderOfFirstUse)
{
    const std::vector<std::string> files = sceneModelFiles();
    // The tank, the lamp panel, the mine, the starfish, the coral table (placed twice), three corals, four
    // furnishings, the seagrass and four sizes of stone.
    EXPECT_EQ(files.size(), 17u);
    // A set drops repeats, so equal sizes mean that no file is listed twice.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << "each file once";
    // front() on an empty list is undefined, so the test has to stop here.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "assets/models/fishtank/fishtank.obj");
    // 0 doubles as "no stone met yet". That works because index 0 belongs to the fish tank, as
    // checked above.
    size_t firstStone = 0;
    for (const ScenePlacement& row : sceneLayout()) {
        const char* model = modelPlacementOf(row).model;
        if (model == nullptr) {
            continue;
        }
        const auto named = std::find(files.begin(), files.end(), model);
        // Fatal, because the position of `named` is used as an index below.
        ASSERT_NE(named, files.end()) << model;
        if (std::string(model).find("smallstone") != std::string::npos && firstStone == 0) {
            firstStone = static_cast<size_t>(named - files.begin());
        }
    }
    // Mines and starfish come in before the furniture; the stones, placed last, come last.
    EXPECT_LT(std::find(files.begin(), files.end(), "assets/models/seaMine/seaMine.obj"),
              std::find(files.begin(), files.end(), "assets/models/castle/castle.obj"));
    // With 17 files this is index 13, leaving 13 to 16 for the four stone sizes. If no stone were
    // met, the 0 would fail here.
    EXPECT_EQ(firstStone, files.size() - 4);
}

} // namespace
