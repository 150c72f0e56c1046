#pragma once

#include "render/MeshVertex.h"
#include "render/TextureReference.h"

#include <vector>

// One imported mesh on the CPU side: what a Mesh uploads, and the images its material names.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;        // each face's indices in face order
    std::vector<TextureReference> textures;   // diffuse, then specular, normal and height maps
};
