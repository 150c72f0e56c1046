#include "Bvh.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

constexpr int binCount = 16;          // candidate split planes per axis, less one
constexpr uint32_t smallLeaf = 2;     // triangles a leaf may always hold
constexpr uint32_t largestLeaf = 16;  // triangles beyond which a node always splits
constexpr float nodeCost = 1.0f;      // testing a ray against a node's two boxes, in triangle tests

glm::vec3 centroidOf(const Occluder& t)
{
    return (t.a + t.b + t.c) / 3.0f;
}

} // namespace

void Bvh::Box::grow(glm::vec3 point)
{
    low = glm::min(low, point);
    high = glm::max(high, point);
}

void Bvh::Box::grow(const Box& box)
{
    low = glm::min(low, box.low);
    high = glm::max(high, box.high);
}

float Bvh::Box::area() const
{
    const glm::vec3 e = glm::max(high - low, glm::vec3(0.0f));
    return 2.0f * (e.x * e.y + e.y * e.z + e.z * e.x);
}

Bvh::Bvh(std::vector<Occluder> occluders) : triangles(std::move(occluders))
{
    if (!triangles.empty()) {
        nodes.reserve(2 * triangles.size());
        build(0, static_cast<uint32_t>(triangles.size()), 0);
    }
    // A walk keeps at most one pending node per level.
    assert(height < maxHeight);
}

void Bvh::build(uint32_t first, uint32_t count, uint32_t level)
{
    height = std::max(height, level + 1);
    Node node;
    node.first = first;
    node.count = count;
    Box centroids;
    for (uint32_t k = first; k < first + count; ++k) {
        const Occluder& t = triangles[k];
        node.box.grow(t.a);
        node.box.grow(t.b);
        node.box.grow(t.c);
        node.blocks |= t.blocks;
        centroids.grow(centroidOf(t));
    }
    const size_t index = nodes.size();
    nodes.push_back(node);
    if (count <= smallLeaf) {
        return;
    }
    const uint32_t leftCount = split(first, count, node.box, centroids);
    if (leftCount == 0) {
        return;   // cheaper as a leaf
    }
    build(first, leftCount, level + 1);
    nodes[index].first = static_cast<uint32_t>(nodes.size());
    nodes[index].count = 0;
    build(first + leftCount, count - leftCount, level + 1);
}

// Sorts the node's triangles into a left and a right run by the cheapest of the planes between
// equal bins of their centroids along each axis, the cost being the surface area heuristic: the
// triangles a random ray would have to test on each side, and the node itself. Returns the left
// run's length, or 0 when a leaf costs less (or the centroids cannot be told apart). The result depends on the
// triangles alone, so the tree is the same on every run.
uint32_t Bvh::split(uint32_t first, uint32_t count, const Box& box, const Box& centroids)
{
    float bestCost = static_cast<float>(count) * box.area();
    int bestAxis = -1;
    int bestPlane = 0;
    const auto binOf = [&](const Occluder& t, int axis) {
        const float extent = centroids.high[axis] - centroids.low[axis];
        const int bin = static_cast<int>((centroidOf(t)[axis] - centroids.low[axis]) / extent * binCount);
        return std::min(bin, binCount - 1);
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (centroids.high[axis] <= centroids.low[axis]) {
            continue;
        }
        std::array<Box, binCount> bins{};
        std::array<uint32_t, binCount> binSizes{};
        for (uint32_t k = first; k < first + count; ++k) {
            const Occluder& t = triangles[k];
            const auto bin = static_cast<size_t>(binOf(t, axis));
            bins[bin].grow(t.a);
            bins[bin].grow(t.b);
            bins[bin].grow(t.c);
            ++binSizes[bin];
        }
        // Cost of the planes from the right, then sweep from the left.
        std::array<float, binCount> rightCost{};
        Box right;
        uint32_t rightSize = 0;
        for (int b = binCount - 1; b > 0; --b) {
            right.grow(bins[static_cast<size_t>(b)]);
            rightSize += binSizes[static_cast<size_t>(b)];
            rightCost[static_cast<size_t>(b)] = right.area() * static_cast<float>(rightSize);
        }
        Box left;
        uint32_t leftSize = 0;
        for (int plane = 1; plane < binCount; ++plane) {
            left.grow(bins[static_cast<size_t>(plane - 1)]);
            leftSize += binSizes[static_cast<size_t>(plane - 1)];
            const float cost = left.area() * static_cast<float>(leftSize) + rightCost[static_cast<size_t>(plane)] +
                               nodeCost * box.area();
            if (leftSize > 0 && leftSize < count && cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestPlane = plane;
            }
        }
    }
    const auto begin = triangles.begin() + first;
    const auto end = begin + count;
    if (bestAxis >= 0) {
        return static_cast<uint32_t>(
            std::partition(begin, end, [&](const Occluder& t) { return binOf(t, bestAxis) < bestPlane; }) - begin);
    }
    const glm::vec3 extent = centroids.high - centroids.low;
    if (count <= largestLeaf || extent == glm::vec3(0.0f)) {
        return 0;
    }
    // Too many triangles for one leaf, however little splitting gains: halve at the median of the widest axis.
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    std::nth_element(begin, begin + count / 2, end,
                     [axis](const Occluder& p, const Occluder& q) { return centroidOf(p)[axis] < centroidOf(q)[axis]; });
    return count / 2;
}

template <typename Meet>
void Bvh::walk(const Ray& ray, float maxDistance, uint8_t blocks, const Meet& meet) const
{
    if (nodes.empty()) {
        return;
    }
    // Nodes go on the stack once the ray is known to cross their boxes (with the reach of then).
    const auto crosses = [&](uint32_t index) {
        const Node& node = nodes[index];
        return (node.blocks & blocks) != 0 && crossesBox(ray, node.box.low, node.box.high, maxDistance);
    };
    std::array<uint32_t, maxHeight> stack{};
    size_t depth = 0;
    if (crosses(0)) {
        stack[depth++] = 0;
    }
    while (depth > 0) {
        const uint32_t index = stack[--depth];
        const Node& node = nodes[index];
        if (node.count == 0) {
            for (const uint32_t child : {index + 1, node.first}) {
                if (crosses(child)) {
                    stack[depth++] = child;
                }
            }
            continue;
        }
        for (uint32_t k = node.first; k < node.first + node.count; ++k) {
            const Occluder& t = triangles[k];
            if ((t.blocks & blocks) == 0) {
                continue;
            }
            if (const std::optional<float> distance = hitDistance(ray, t.a, t.b, t.c, maxDistance)) {
                maxDistance = meet(t, *distance);
                if (maxDistance <= 0.0f) {
                    return;
                }
            }
        }
    }
}

bool Bvh::occluded(const Ray& ray, float maxDistance, uint8_t blocks) const
{
    bool met = false;
    walk(ray, maxDistance, blocks, [&](const Occluder&, float) {
        met = true;
        return 0.0f;
    });
    return met;
}

std::optional<Bvh::Hit> Bvh::firstHit(const Ray& ray, float maxDistance, uint8_t blocks) const
{
    std::optional<Hit> nearest;
    walk(ray, maxDistance, blocks, [&](const Occluder& t, float distance) {
        const glm::vec3 facing = glm::cross(t.b - t.a, t.c - t.a);
        nearest = Hit{distance, glm::dot(facing, ray.direction) > 0.0f};
        return distance;
    });
    return nearest;
}
