#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// One vertex while a model is being built. `uv` holds chart-local coordinates (model units along
// the surface) until the charts are packed into the atlas; then it holds the atlas coordinate,
// measured from the image's top-left corner.
struct BuildVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    int chart = -1;   // -1: `uv` is final (models with a shared, hand-laid texture layout)
};

// A piece of surface that gets its own rectangle in the texture atlas.
struct Chart {
    int part = 0;           // which surface material of the model paints it
    float density = 1.0f;   // relative texels per model unit
};

// A triangle mesh under construction: vertices, counter-clockwise triangles and charts.
class MeshBuilder {
public:
    int addChart(int part, float density = 1.0f);
    uint32_t addVertex(const BuildVertex& vertex);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);

    // Appends another mesh moved by `placement`; normals and chart sizes follow the transform.
    void append(const MeshBuilder& other, const glm::mat4& placement);

    // Reverses every triangle and normal: a closed solid becomes a room seen from inside.
    void turnInsideOut();

    // Swaps in new vertices and triangles over the same charts.
    void replace(std::vector<BuildVertex> vertices, std::vector<glm::uvec3> triangles);

    std::vector<BuildVertex>& vertices() { return vertexList; }
    const std::vector<BuildVertex>& vertices() const { return vertexList; }
    const std::vector<glm::uvec3>& triangles() const { return triangleList; }
    std::vector<Chart>& charts() { return chartList; }
    const std::vector<Chart>& charts() const { return chartList; }

    // Part of the chart the triangle lies on (0 for triangles outside any chart).
    int partOf(const glm::uvec3& triangle) const;

private:
    std::vector<BuildVertex> vertexList;
    std::vector<glm::uvec3> triangleList;
    std::vector<Chart> chartList;
};
