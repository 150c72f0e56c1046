// The lightmap baker on a small scene under the tank's sun and lamp: a floor with a box hovering
// over its middle, right under the lamp, and a block standing on it to one side.
#include "assetgen/ChartPacker.h"
#include "assetgen/LightmapBaker.h"
#include "assetgen/Primitives.h"
#include "assetgen/SceneLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float floorY = -50.0f;     // the tank's floor height, 95 units under the lamp
constexpr float floorHalf = 16.0f;   // the floor spans -16 to 16 in x and z
constexpr float boxHalf = 3.0f;      // the box spans -3 to 3 in x and z, from 1 to 2 units over the floor
const glm::vec3 blockLow(8.0f, floorY, -1.0f);   // the block stands on the floor up to 2 units high
const glm::vec3 blockHigh(10.0f, floorY + 2.0f, 1.0f);
constexpr int lightmapSize = 64;

MeshBuilder floorMesh()
{
    MeshBuilder floor;
    primitives::addGrid(floor, {12, 12, false, 0, 1.0f}, [](int i, int j) {
        const float step = 2.0f * floorHalf / 12.0f;
        return glm::vec3(-floorHalf + step * static_cast<float>(j), floorY, floorHalf - step * static_cast<float>(i));
    });
    packCharts(floor, lightmapSize, 2);
    return floor;
}

std::vector<Occluder> occludersOf(const std::vector<const MeshBuilder*>& meshes)
{
    std::vector<Occluder> occluders;
    for (const MeshBuilder* mesh : meshes) {
        const auto& v = mesh->vertices();
        for (const glm::uvec3& t : mesh->triangles()) {
            occluders.push_back({v[t.x].position, v[t.y].position, v[t.z].position, BlocksAll});
        }
    }
    return occluders;
}

MeshBuilder boxesMesh()
{
    MeshBuilder boxes;
    primitives::addBox(boxes, {-boxHalf, floorY + 1.0f, -boxHalf}, {boxHalf, floorY + 2.0f, boxHalf}, 0);
    primitives::addBox(boxes, blockLow, blockHigh, 0);
    return boxes;
}

// Distance from a floor point to the block, along x or z.
float fromBlock(glm::vec3 p)
{
    return std::max({blockLow.x - p.x, p.x - blockHigh.x, blockLow.z - p.z, p.z - blockHigh.z});
}

float brightness(glm::vec4 texel)
{
    return std::max({texel.r, texel.g, texel.b});
}

class LightmapBakerTest : public ::testing::Test {
protected:
    Image bake(unsigned threads) const { return baker.bake(floor, {}, lightmapSize, {}, threads); }

    // The floor's texels with the world position behind each.
    struct FloorTexel {
        int x;
        int y;
        glm::vec3 position;
    };
    std::vector<FloorTexel> floorTexels() const
    {
        std::vector<FloorTexel> texels;
        forEachWorldTexel(floor, {}, lightmapSize, [&](int x, int y, glm::vec3 position, glm::vec3, int) {
            texels.push_back({x, y, position});
        });
        return texels;
    }

    MeshBuilder floor = floorMesh();
    MeshBuilder boxes = boxesMesh();
    Bvh scene{occludersOf({&floor, &boxes})};
    LightmapBaker baker{scene};
};

TEST_F(LightmapBakerTest, OpenFloorGetsTheAnalyticLightAndTheFloorUnderTheBoxIsInShadow)
{
    const Image lightmap = bake(2);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    int open = 0;
    int under = 0;
    for (const FloorTexel& texel : floorTexels()) {
        const float reach = std::max(std::abs(texel.position.x), std::abs(texel.position.z));
        const glm::vec4 value = lightmap.get(texel.x, texel.y);
        if (reach > boxHalf + 4.5f && fromBlock(texel.position) > 4.5f) {
            // Nothing within the ambient rays' reach, nothing between it and either light.
            const glm::vec3 toLamp = lamp.position - texel.position;
            const float cosine = glm::dot(glm::normalize(toLamp), up);
            const glm::vec3 expected =
                (sun.color + lamp.color * lampFalloff(lamp, glm::length(toLamp)) * cosine + ambientLight) / lightmapRange;
            for (int c = 0; c < 3; ++c) {
                ASSERT_NEAR(value[c], expected[c], 1e-3f) << texel.x << ", " << texel.y << " channel " << c;
            }
            ++open;
        } else if (reach < boxHalf - 0.5f) {
            // Neither the sun nor the lamp, and only the water's light from the sides.
            EXPECT_LT(brightness(value), 0.3f * (0.8f + 1.06f) / lightmapRange) << texel.x << ", " << texel.y;
            ++under;
        }
    }
    EXPECT_GT(open, 500);
    EXPECT_GT(under, 50);
}

TEST_F(LightmapBakerTest, ACornerGetsLessAmbientLightThanAnOpenFace)
{
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const ReceivedLight corner = baker.lightAt({blockHigh.x + 0.2f, floorY, 0.0f}, up, false);
    const ReceivedLight open = baker.lightAt({-floorHalf + 1.0f, floorY, 0.0f}, up, false);
    EXPECT_LT(brightness(glm::vec4(corner.ambient, 1.0f)), 0.85f * brightness(glm::vec4(open.ambient, 1.0f)));
    EXPECT_EQ(corner.sun, open.sun) << "the corner is in the sun all the same";
    EXPECT_GT(corner.lamp.x, 0.0f);

    // The block's side meets the floor in a crease, and its top is open.
    const ReceivedLight side = baker.lightAt({blockHigh.x, floorY + 0.2f, 0.0f}, {1, 0, 0}, false);
    const ReceivedLight top = baker.lightAt({9.0f, blockHigh.y, 0.0f}, up, false);
    EXPECT_LT(side.ambient.b, 0.85f * ambientLightOn({1, 0, 0}).b);
    EXPECT_FLOAT_EQ(top.ambient.b, ambientLightOn(up).b);
}

TEST_F(LightmapBakerTest, TheImageIsTheSameWithAnyNumberOfThreads)
{
    const Image alone = bake(1);
    const Image shared = bake(3);
    for (int y = 0; y < lightmapSize; ++y) {
        for (int x = 0; x < lightmapSize; ++x) {
            ASSERT_EQ(alone.get(x, y), shared.get(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(LightmapBakerTest, FloorUnderTheBlockTakesTheLightAroundIt)
{
    // The floor the block stands on is never seen; black there would bleed out along its foot.
    const Image lightmap = bake(2);
    const float openFloor = (0.8f + 1.06f) / lightmapRange;
    int inside = 0;
    for (const FloorTexel& texel : floorTexels()) {
        if (fromBlock(texel.position) < -0.3f) {
            EXPECT_GT(brightness(lightmap.get(texel.x, texel.y)), 0.5f * openFloor) << texel.x << ", " << texel.y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 4);
}

TEST_F(LightmapBakerTest, TexelsOutsideTheFloorAreFilledFromIt)
{
    const Image lightmap = bake(2);
    std::vector<bool> onFloor(lightmapSize * lightmapSize, false);
    for (const FloorTexel& texel : floorTexels()) {
        onFloor[static_cast<size_t>(texel.y * lightmapSize + texel.x)] = true;
    }
    const float openFloor = (0.8f + 1.06f) / lightmapRange;
    int filled = 0;
    for (int y = 0; y < lightmapSize; ++y) {
        for (int x = 0; x < lightmapSize; ++x) {
            if (!onFloor[static_cast<size_t>(y * lightmapSize + x)]) {
                // The floor's edge is open, and the box's dark patch a small share of the mean.
                EXPECT_GT(brightness(lightmap.get(x, y)), 0.8f * openFloor) << x << ", " << y;
                ++filled;
            }
        }
    }
    EXPECT_GT(filled, 0) << "the chart leaves a gutter to fill";
}

} // namespace
