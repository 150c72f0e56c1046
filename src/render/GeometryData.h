#pragma once

#include <glm/glm.hpp>

#include <vector>

// Vertex arrays of a procedural shape, one entry per vertex in positions, normals and uvs.
// Empty arrays describe a shape that draws nothing.
struct GeometryData {
    std::vector<glm::vec3> positions;   // object space
    std::vector<unsigned int> indices;  // triangle list
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
};
