/*
 * Uploads a mesh's vertex and index arrays to GL buffers at construction and later draws them with
 * the mesh's textures bound. The constructor records the attribute layout and the index buffer in
 * a vertex array object, so draw binds just that object. Sampler names are also made at
 * construction and are matched to the textures by index. Construction and drawing both need a
 * current GL context.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct VertexAttribute {
    GLint components;
    size_t offset;  // bytes into a MeshVertex
};

// The row number is the attribute location, from position at 0 to bitangent at 4, so reordering
// rows changes which shader input gets which field.
constexpr VertexAttribute meshAttributes[] = {
    {3, offsetof(MeshVertex, position)},
    {3, offsetof(MeshVertex, normal)},
    {2, offsetof(MeshVertex, texCoords)},
    {3, offsetof(MeshVertex, tangent)},
    {3, offsetof(MeshVertex, bitangent)},
};

struct SamplerCounter {
    std::string_view type;
    int next;  // the number the type's next sampler gets
};

// Samplers are numbered per type, from 1: the model shaders declare "texture_diffuse1" and so on.
std::vector<std::string> samplerNamesOf(const std::vector<MeshTexture>& textures)
{
    std::array<SamplerCounter, 4> counters = {{{"texture_diffuse", 1},
                                               {"texture_specular", 1},
                                               {"texture_normal", 1},
                                               {"texture_height", 1}}};
    std::vector<std::string> names;
    for (const MeshTexture& texture : textures) {
        const auto counter = std::find_if(counters.begin(), counters.end(),
                                          [&texture](const SamplerCounter& c) { return c.type == texture.type; });
        assert(counter != counters.end() && "a texture type the model shaders know");
        // The number is used first and raised afterwards: diffuse, normal, diffuse gives
        // texture_diffuse1, texture_normal1, texture_diffuse2.
        names.push_back(texture.type + std::to_string(counter->next++));
    }
    return names;
}

} // namespace

// The names are built from the member because the parameter has been moved from by then; this
// relies on `textures` being declared before `samplerNames`.
Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<unsigned int> indices, std::vector<MeshTexture> textures)
    : vertices(std::move(vertices)), indices(std::move(indices)), textures(std::move(textures)),
      samplerNames(samplerNamesOf(this->textures))
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(this->vertices.size() * sizeof(MeshVertex)),
                 this->vertices.data(), GL_STATIC_DRAW);
    // The vertex array stores this binding, so it must be bound before this call and unbound
    // before the element buffer is.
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
    // `textures` is public, and a change in its length after construction would break the pairing
    // by index.
    assert(samplerNames.size() == textures.size());
    for (size_t unit = 0; unit < textures.size(); ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        shader.setUniformInt(samplerNames[unit], static_cast<int>(unit));
        glBindTexture(GL_TEXTURE_2D, textures[unit].id);
    }
    glBindVertexArray(vao);
    // The null pointer means byte offset 0 in the element buffer that the vertex array recorded.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}
