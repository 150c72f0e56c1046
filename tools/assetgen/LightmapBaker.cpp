#include "LightmapBaker.h"

#include "Dilation.h"
#include "RaySets.h"
#include "SceneLight.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr float sunSpread = 0.05f;        // radians: the water scatters the sunbeams about this much
constexpr int sunSide = 4;                // sun rays: this many squared
constexpr float lampRadius = 2.0f;        // world units: the lamp's panel, seen from below
constexpr int lampSide = 4;               // lamp rays: this many squared
constexpr int hemisphereSide = 6;         // ambient rays: this many squared
constexpr float ambientReach = 4.0f;      // world units: farther surfaces leave the water's light be
constexpr float surfaceOffset = 0.02f;    // world units: rays start this far off the surface, clear of it
constexpr float crackWidth = 0.5f;        // world units: a point closed in this tightly all round is never seen
constexpr float sunReach = 200.0f;        // world units: longer than anything in the tank
constexpr int dilationRings = 8;
constexpr uint64_t sunSeed = 613u;        // seeds of the fixed ray sets
constexpr uint64_t lampSeed = 619u;
constexpr uint64_t hemisphereSeed = 617u;

std::vector<glm::vec3> raysTowardsTheSun()
{
    std::vector<glm::vec3> rays;
    for (const glm::vec3& p : discPoints(sunSide, sunSeed)) {
        rays.push_back(aroundAxis(glm::normalize(glm::vec3(p.x * sunSpread, p.y * sunSpread, 1.0f)), -sun.direction));
    }
    return rays;
}

// The share of `count` rays that get through, `isOpen(k)` tracing ray k. When the first `probe`
// rays all agree, as they do in the open and deep in shadow, they decide alone.
template <typename IsOpen>
float openShare(int count, int probe, const IsOpen& isOpen)
{
    int open = 0;
    for (int k = 0; k < count; ++k) {
        if (k == probe && (open == 0 || open == probe)) {
            return open == 0 ? 0.0f : 1.0f;
        }
        open += isOpen(static_cast<size_t>(k)) ? 1 : 0;
    }
    return static_cast<float>(open) / static_cast<float>(count);
}

// A ray from just off the surface towards `direction`, on the side the direction leaves from.
Ray rayFrom(glm::vec3 position, glm::vec3 normal, glm::vec3 direction)
{
    const float side = glm::dot(normal, direction) >= 0.0f ? 1.0f : -1.0f;
    return Ray(position + normal * (side * surfaceOffset), direction);
}

struct TexelPoint {
    int x;
    int y;
    glm::vec3 position;
    glm::vec3 normal;
    bool translucent;
};

// The surface point behind every covered texel, the last report of a texel winning as in the
// texture painter.
std::vector<TexelPoint> texelPoints(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                                    const std::vector<int>& translucentParts)
{
    std::vector<TexelPoint> points;
    std::vector<int> slot(static_cast<size_t>(size) * size, -1);
    forEachWorldTexel(mesh, placement, size, [&](int x, int y, glm::vec3 position, glm::vec3 normal, int part) {
        const bool translucent =
            std::find(translucentParts.begin(), translucentParts.end(), part) != translucentParts.end();
        int& index = slot[static_cast<size_t>(y) * size + x];
        if (index < 0) {
            index = static_cast<int>(points.size());
            points.push_back({x, y, position, normal, translucent});
        } else {
            points[static_cast<size_t>(index)] = {x, y, position, normal, translucent};
        }
    });
    return points;
}

} // namespace

LightmapBaker::LightmapBaker(const Bvh& scene)
    : scene(scene), sunRays(raysTowardsTheSun()), lampPoints(discPoints(lampSide, lampSeed)),
      hemisphere(cosineHemisphere(hemisphereSide, hemisphereSeed))
{
}

ReceivedLight LightmapBaker::lightAt(glm::vec3 position, glm::vec3 normal, bool translucent) const
{
    ReceivedLight light;
    const glm::vec3 sunlight = sunlightOn(normal, translucent);
    if (sunlight != glm::vec3(0.0f)) {
        light.sun = sunlight * sunShare(position, normal);
    }
    const glm::vec3 lamplight = lamplightOn(position, normal, translucent);
    if (lamplight != glm::vec3(0.0f)) {
        light.lamp = lamplight * lampShare(position, normal);
    }
    light.ambient = ambientLightOn(normal) * openness(position, normal);
    return light;
}

float LightmapBaker::sunShare(glm::vec3 position, glm::vec3 normal) const
{
    return openShare(static_cast<int>(sunRays.size()), probeCount(sunSide), [&](size_t k) {
        return !scene.occluded(rayFrom(position, normal, sunRays[k]), sunReach, BlocksSun);
    });
}

float LightmapBaker::lampShare(glm::vec3 position, glm::vec3 normal) const
{
    const glm::vec3 toLamp = lamp.position - position;
    const glm::vec3 axis = glm::normalize(toLamp);
    return openShare(static_cast<int>(lampPoints.size()), probeCount(lampSide), [&](size_t k) {
        const glm::vec3 toPoint = toLamp + aroundAxis(lampPoints[k] * lampRadius, axis);
        const float distance = glm::length(toPoint);
        return !scene.occluded(rayFrom(position, normal, toPoint / distance), distance, BlocksLamp);
    });
}

float LightmapBaker::openness(glm::vec3 position, glm::vec3 normal) const
{
    return openShare(static_cast<int>(hemisphere.size()), probeCount(hemisphereSide), [&](size_t k) {
        return !scene.occluded(rayFrom(position, normal, aroundAxis(hemisphere[k], normal)), ambientReach,
                               BlocksAmbient);
    });
}

bool LightmapBaker::hidden(glm::vec3 position, glm::vec3 normal) const
{
    // A point out in the open never sees the back of a closed surface; one in a crack between
    // parts that cross sees their fronts all around, close by.
    bool cramped = true;
    for (const glm::vec3& d : hemisphere) {
        const auto hit = scene.firstHit(rayFrom(position, normal, aroundAxis(d, normal)), ambientReach, BlocksAmbient);
        if (hit && hit->back) {
            return true;
        }
        cramped = cramped && hit && hit->distance < crackWidth;
    }
    return cramped;
}

Image LightmapBaker::bake(const MeshBuilder& mesh, const WorldPlacement& placement, int size,
                          const std::vector<int>& translucentParts, unsigned threads) const
{
    const std::vector<TexelPoint> points = texelPoints(mesh, placement, size, translucentParts);
    std::vector<glm::vec3> light(points.size());
    std::vector<uint8_t> seen(points.size(), 1);
    // Threads take batches of texel points in turn until none are left.
    constexpr size_t batch = 256;
    std::atomic<size_t> nextBatch{0};
    const auto work = [&] {
        for (size_t first = nextBatch.fetch_add(batch); first < points.size(); first = nextBatch.fetch_add(batch)) {
            for (size_t k = first; k < std::min(first + batch, points.size()); ++k) {
                const TexelPoint& p = points[k];
                const ReceivedLight received = lightAt(p.position, p.normal, p.translucent);
                // Only a point that most ambient rays fail to leave can be hidden.
                const bool mostlyClosed = received.ambient.b < 0.5f * ambientLightOn(p.normal).b;
                seen[k] = mostlyClosed && !p.translucent && hidden(p.position, p.normal) ? 0 : 1;
                light[k] = received.total();
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }

    Image lightmap(size, size);
    for (size_t k = 0; k < points.size(); ++k) {
        if (seen[k] != 0) {
            lightmap.set(points[k].x, points[k].y, glm::vec4(light[k] / lightmapRange, 1.0f));
        }
    }
    dilate(lightmap, dilationRings);
    return lightmap;
}
