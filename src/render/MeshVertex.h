#pragma once

#include <glm/glm.hpp>

// One vertex of an imported mesh, exactly as the GPU reads it: 56 bytes, no padding.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoords{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 bitangent{0.0f};
};

static_assert(sizeof(MeshVertex) == 56, "MeshVertex is the GPU vertex format");
