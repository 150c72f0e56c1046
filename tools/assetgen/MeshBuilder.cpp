/*
 * Collects vertices, triangles and charts, which refer to each other by index into three growing
 * lists. Callers add a chart and vertices first and use the returned indices in what follows.
 * append joins whole meshes by shifting those indices past what is already here.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <utility>

int MeshBuilder::addChart(int part, float density)
{
    chartList.push_back({part, density});
    return static_cast<int>(chartList.size()) - 1;
}

uint32_t MeshBuilder::addVertex(const BuildVertex& vertex)
{
    vertexList.push_back(vertex);
    return static_cast<uint32_t>(vertexList.size() - 1);
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    triangleList.emplace_back(a, b, c);
}

void MeshBuilder::append(const MeshBuilder& other, const glm::mat4& placement)
{
    const auto vertexBase = static_cast<uint32_t>(vertexList.size());
    const int chartBase = static_cast<int>(chartList.size());
    const glm::mat3 linear(placement);
    // The inverse transpose keeps normals perpendicular under uneven scale; it needs a placement
    // that does not flatten the mesh.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Chart coordinates are lengths on the surface, so they grow with the mean scale of the move.
    const float scale = std::cbrt(std::abs(glm::determinant(linear)));
    const bool mirrored = glm::determinant(linear) < 0.0f;

    for (const Chart& chart : other.chartList) {
        chartList.push_back(chart);
    }
    for (BuildVertex vertex : other.vertexList) {
        vertex.position = glm::vec3(placement * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        // A negative chart means none, so that mark must not be shifted.
        if (vertex.chart >= 0) {
            vertex.uv *= scale;
            vertex.chart += chartBase;
        }
        vertexList.push_back(vertex);
    }
    for (const glm::uvec3& triangle : other.triangleList) {
        const glm::uvec3 moved = triangle + glm::uvec3(vertexBase);
        // A mirroring move would turn the faces inside out; swapping two corners keeps them outward.
        triangleList.push_back(mirrored ? glm::uvec3(moved.x, moved.z, moved.y) : moved);
    }
}

void MeshBuilder::turnInsideOut()
{
    // Winding and normals flip together so that they keep agreeing.
    for (glm::uvec3& triangle : triangleList) {
        std::swap(triangle.y, triangle.z);
    }
    for (BuildVertex& vertex : vertexList) {
        vertex.normal = -vertex.normal;
    }
}

// The charts stay, so the new vertices must use existing chart indices or a negative one.
void MeshBuilder::replace(std::vector<BuildVertex> vertices, std::vector<glm::uvec3> triangles)
{
    vertexList = std::move(vertices);
    triangleList = std::move(triangles);
}

int MeshBuilder::partOf(const glm::uvec3& triangle) const
{
    // The first corner speaks for the whole triangle, so its corners should share a chart; without
    // one the part is 0.
    const int chart = vertexList[triangle.x].chart;
    return chart >= 0 ? chartList[static_cast<size_t>(chart)].part : 0;
}
