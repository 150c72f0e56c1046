#pragma once

#include "RayTracing.h"

#include <cstdint>
#include <vector>

// What a triangle of the scene holds back, as bits: a surface may shadow one light and not another.
enum Blocks : uint8_t {
    BlocksSun = 1,
    BlocksLamp = 2,
    BlocksAmbient = 4,
    BlocksAll = BlocksSun | BlocksLamp | BlocksAmbient,
};

// A triangle of the scene in world units.
struct Occluder {
    glm::vec3 a;
    glm::vec3 b;
    glm::vec3 c;
    uint8_t blocks = BlocksAll;
};

// A bounding-volume hierarchy over the scene's triangles: boxes nest down to leaves of a few
// triangles, so a ray tests only the triangles near its path.
class Bvh {
public:
    explicit Bvh(std::vector<Occluder> occluders);

    // Whether a triangle with any of the `blocks` bits lies on the ray closer than maxDistance.
    bool occluded(const Ray& ray, float maxDistance, uint8_t blocks) const;

    // The nearest such triangle on the ray, if any: whether the ray meets its back, the side its
    // counter-clockwise winding turns away from.
    struct Hit {
        float distance;
        bool back;
    };
    std::optional<Hit> firstHit(const Ray& ray, float maxDistance, uint8_t blocks) const;

    size_t triangleCount() const { return triangles.size(); }

private:
    struct Box {
        glm::vec3 low{1e30f};
        glm::vec3 high{-1e30f};

        void grow(glm::vec3 point);
        void grow(const Box& box);
        float area() const;   // of the surface: what the chance of a ray meeting the box goes with
    };

    struct Node {
        Box box;
        uint32_t first = 0;   // leaf: first triangle; inner node: the second child (the first follows the node)
        uint32_t count = 0;   // triangles of a leaf; 0 for an inner node
        uint8_t blocks = 0;   // every bit that some triangle below holds
    };

    static constexpr uint32_t maxHeight = 64;   // levels a walk through the tree has room for

    void build(uint32_t first, uint32_t count, uint32_t level);
    // Hands every triangle with a `blocks` bit that the ray meets within the reach to `meet`
    // (triangle, distance), which returns the reach left: 0 ends the walk.
    template <typename Meet>
    void walk(const Ray& ray, float maxDistance, uint8_t blocks, const Meet& meet) const;
    uint32_t split(uint32_t first, uint32_t count, const Box& box, const Box& centroids);

    std::vector<Occluder> triangles;
    std::vector<Node> nodes;
    uint32_t height = 0;   // levels of the tree
};
