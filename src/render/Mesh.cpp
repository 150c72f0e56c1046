#include "render/Mesh.h"

#include <cstddef>
#include <map>
#include <utility>

namespace {

struct VertexAttribute {
    GLint components;
    size_t offset;  // bytes into a MeshVertex
};

constexpr VertexAttribute meshAttributes[] = {
    {3, offsetof(MeshVertex, position)},
    {3, offsetof(MeshVertex, normal)},
    {2, offsetof(MeshVertex, texCoords)},
    {3, offsetof(MeshVertex, tangent)},
    {3, offsetof(MeshVertex, bitangent)},
};

} // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<unsigned int> indices, std::vector<MeshTexture> textures)
    : vertices(std::move(vertices)), indices(std::move(indices)), textures(std::move(textures))
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(this->vertices.size() * sizeof(MeshVertex)),
                 this->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(this->indices.size() * sizeof(unsigned int)),
                 this->indices.data(), GL_STATIC_DRAW);
    for (GLuint location = 0; location < std::size(meshAttributes); ++location) {
        const VertexAttribute& attribute = meshAttributes[location];
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(attribute.offset));
    }
    glBindVertexArray(0);
}

void Mesh::draw(const Shader& shader) const
{
    // Samplers are numbered per type, from 1: the model shaders declare "texture_diffuse1" and so on.
    std::map<std::string, int> texturesOfType;
    for (size_t unit = 0; unit < textures.size(); ++unit) {
        const MeshTexture& texture = textures[unit];
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        const int number = ++texturesOfType[texture.type];
        shader.setUniformInt(texture.type + std::to_string(number), static_cast<int>(unit));
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}
