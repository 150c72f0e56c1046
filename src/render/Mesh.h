#pragma once

#include "render/MeshTexture.h"
#include "render/MeshVertex.h"
#include "render/Shader.h"

#include "platform/Gl.h"

#include <string>
#include <vector>

// One indexed triangle mesh of an imported model, uploaded once. The vertex and index arrays stay
// on the CPU for the physics side. Copies share the GL objects.
class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<unsigned int> indices, std::vector<MeshTexture> textures);

    // Binds texture i on unit i under its type name plus a running number per type
    // ("texture_diffuse1", "texture_diffuse2", "texture_specular1", ...) and draws. The caller has
    // activated `shader`.
    void draw(const Shader& shader) const;

    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;  // triangle list
    std::vector<MeshTexture> textures;  // in binding order, fixed at construction
    std::string name = "Mesh";
    GLuint vao = 0;
    GLuint vbo = 0;  // all vertex records
    GLuint ebo = 0;  // all indices

private:
    std::vector<std::string> samplerNames;  // one per texture, named once rather than on every draw
};
