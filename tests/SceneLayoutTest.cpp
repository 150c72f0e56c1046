#include "app/SceneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

size_t countOf(Placement placement)
{
    const auto rows = sceneLayout();
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                             [&](const ScenePlacement& row) { return row.placement == placement; }));
}

TEST(SceneLayoutTest, HoldsTheWholeLevel)
{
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
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_EQ(rows[i].placement, Placement::Plane) << i;
    }
}

TEST(SceneLayoutTest, BodiesAddUpToFortySixObjects)
{
    size_t bodies = 0;
    for (const ScenePlacement& row : sceneLayout()) {
        switch (row.placement) {
        case Placement::LightmappedModel:
            bodies += row.withPhysics == 1 ? 1 : 0;
            break;
        case Placement::Model:
            bodies += row.withPhysics == 1 && (row.flag == TexturedStatic || row.flag == TexturedDynamic) ? 1 : 0;
            break;
        default:
            ++bodies;
        }
    }
    EXPECT_EQ(bodies, 46u);
}

} // namespace
