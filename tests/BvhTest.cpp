// The bake's ray tracing: rays against triangles, and the bounding-volume hierarchy that must
// answer exactly as testing every triangle would.
#include "assetgen/Bvh.h"
#include "assetgen/Noise.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The triangle lies flat at the height of its centre. Its corner order gives (b - a) x (c - a) a
// negative y, so the front faces down and a ray going up meets the front first.
Occluder triangleAcross(glm::vec3 centre, float size, uint8_t blocks)
{
    return {centre + glm::vec3(-size, 0, -size), centre + glm::vec3(size, 0, -size), centre + glm::vec3(0, 0, size),
            blocks};
}

TEST(BvhTest, RayMeetsATriangleFromEitherSideWithinItsReach)
{
    // The triangle lies at height 5. At z = 0 it spans x from -0.5 to 0.5, so the ray up from the
    // origin crosses its inside after exactly 5 units, and a reach of 4.9 falls just short.
    const Occluder t = triangleAcross({0, 5, 0}, 1.0f, BlocksAll);
    const Ray up({0, 0, 0}, {0, 1, 0});
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(hitDistance(up, t.a, t.b, t.c, 10.0f).has_value());
    EXPECT_FLOAT_EQ(*hitDistance(up, t.a, t.b, t.c, 10.0f), 5.0f);
    EXPECT_TRUE(hitDistance(Ray({0, 9, 0}, {0, -1, 0}), t.a, t.b, t.c, 10.0f).has_value()) << "from behind";
    EXPECT_FALSE(hitDistance(up, t.a, t.b, t.c, 4.9f).has_value()) << "beyond the reach";
    EXPECT_FALSE(hitDistance(Ray({0, 6, 0}, {0, 1, 0}), t.a, t.b, t.c, 10.0f).has_value()) << "behind the origin";
    EXPECT_FALSE(hitDistance(Ray({3, 0, 0}, {0, 1, 0}), t.a, t.b, t.c, 10.0f).has_value()) << "beside it";
    EXPECT_FALSE(hitDistance(Ray({0, 5, -5}, {0, 0, 1}), t.a, t.b, t.c, 10.0f).has_value()) << "in its plane";
}

// Brute force is the reference: a plain loop over the soup finds the nearest hit and its side for
// a ray, then both queries of the hierarchy must agree with it. The fixed seed lets a reported ray
// number be looked up again on a rerun.
TEST(BvhTest, AnswersAsTestingEveryTriangleDoes)
{
    // A soup of triangles of all sizes, as the tank has: big walls and small spikes.
    Random random(11);
    std::vector<Occluder> soup;
    for (int k = 0; k < 3000; ++k) {
        const glm::vec3 centre(random.range(-40, 40), random.range(-40, 40), random.range(-40, 40));
        // One triangle in a hundred is a wall of size 30, thirty in all, so large bounds overlap
        // many small ones. The kind bit cycles through 1, 2 and 4, so a triangle blocks one kind
        // only.
        const float size = k % 100 == 0 ? 30.0f : random.range(0.1f, 2.0f);
        soup.push_back({centre + size * random.unitVector(), centre + size * random.unitVector(),
                        centre + size * random.unitVector(), static_cast<uint8_t>(1u << (k % 3))});
    }
    const Bvh bvh(soup);
    EXPECT_EQ(bvh.triangleCount(), soup.size());
    int hits = 0;
    for (int k = 0; k < 2000; ++k) {
        const Ray ray(glm::vec3(random.range(-45, 45), random.range(-45, 45), random.range(-45, 45)),
                      random.unitVector());
        const float reach = random.range(1.0f, 60.0f);
        // Every fourth ray asks for all kinds at once, the others for a single bit: ray 4 takes
        // the full mask, ray 5 takes 1 << 2.
        const auto blocks = static_cast<uint8_t>(k % 4 == 0 ? unsigned{BlocksAll} : 1u << (k % 3));
        std::optional<float> nearest;
        bool back = false;
        for (const Occluder& t : soup) {
            // A triangle that shares no bit with the ray's mask must not count, even when it is
            // the nearest.
            const auto distance = (t.blocks & blocks) != 0 ? hitDistance(ray, t.a, t.b, t.c, reach) : std::nullopt;
            if (distance && (!nearest || *distance < *nearest)) {
                nearest = distance;
                // A positive dot product means the ray travels along the triangle's normal, so it
                // arrives from behind.
                back = glm::dot(glm::cross(t.b - t.a, t.c - t.a), ray.direction) > 0.0f;
            }
        }
        ASSERT_EQ(bvh.occluded(ray, reach, blocks), nearest.has_value()) << "ray " << k;
        const auto hit = bvh.firstHit(ray, reach, blocks);
        // Once both sides agree on whether there is a hit, *nearest below can be read whenever hit
        // is set.
        ASSERT_EQ(hit.has_value(), nearest.has_value()) << "ray " << k;
        if (hit) {
            EXPECT_FLOAT_EQ(hit->distance, *nearest) << "ray " << k;
            EXPECT_EQ(hit->back, back) << "ray " << k;
        }
        hits += nearest ? 1 : 0;
    }
    // Between 200 and 1800 hits out of 2000 means that both answers, hit and miss, are well
    // exercised. A hierarchy that gave one constant answer could not pass.
    EXPECT_GT(hits, 200) << "the rays meet the soup often enough to tell";
    EXPECT_LT(hits, 1800);
}

TEST(BvhTest, TellsTheFrontOfATriangleFromItsBack)
{
    // Counter-clockwise seen from above: the front faces up.
    const Bvh bvh({{{-1, 0, 1}, {1, 0, 1}, {0, 0, -1}, BlocksAll}});
    // The normal is (0, 4, 0). The ray going down gives a negative dot product with it, hence the
    // front, and the ray going up a positive one, hence the back.
    const auto fromAbove = bvh.firstHit(Ray({0, 2, 0}, {0, -1, 0}), 10.0f, BlocksAll);
    const auto fromBelow = bvh.firstHit(Ray({0, -2, 0}, {0, 1, 0}), 10.0f, BlocksAll);
    ASSERT_TRUE(fromAbove && fromBelow);
    EXPECT_FALSE(fromAbove->back);
    EXPECT_TRUE(fromBelow->back);
}

TEST(BvhTest, ATriangleBlocksOnlyWhatItIsMarkedToBlock)
{
    const Bvh bvh({triangleAcross({0, 5, 0}, 1.0f, BlocksSun)});
    const Ray up({0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(bvh.occluded(up, 10.0f, BlocksSun));
    EXPECT_FALSE(bvh.occluded(up, 10.0f, BlocksLamp));
    EXPECT_FALSE(bvh.occluded(up, 10.0f, BlocksAmbient));
    EXPECT_FALSE(Bvh({}).occluded(up, 10.0f, BlocksAll)) << "an empty scene";
}

} // namespace
