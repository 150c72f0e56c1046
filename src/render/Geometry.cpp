/*
 * Builds planes, cylinders and spheres as plain vertex and index arrays, then uploads and draws
 * them. The static make functions touch no GL state and return empty data for input they cannot
 * handle; the constructor copies such data into GL buffers and reads it only during the call. draw
 * needs just the vertex array and the index count, so empty data ends in a draw of zero indices.
 */
#include "render/Geometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace {

constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr unsigned int cylinderSegments = 32;
constexpr float cylinderSegmentAngle = 0.19634955f;  // 2 pi / 32, radians

// Leaves the new buffer bound: pointAttribute relies on that for vertex data, and the vertex array
// records it for indices.
template <typename T>
GLuint uploadBuffer(GLenum target, const std::vector<T>& values)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
    return buffer;
}

void pointAttribute(GLuint location, GLint components)
{
    glEnableVertexAttribArray(location);
    // The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so each call has
    // to follow its own upload. Stride 0 means tightly packed values.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// Compares exactly, so a normal that is not unit length or is slightly off the axis through
// rounding does not match.
bool isAxisDirection(const glm::vec3& normal, const glm::vec3& axis)
{
    return normal == axis || normal == -axis;
}

void addVertex(GeometryData& data, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
{
    data.positions.push_back(position);
    data.normals.push_back(normal);
    data.uvs.push_back(uv);
}

void addTriangle(GeometryData& data, unsigned int a, unsigned int b, unsigned int c)
{
    data.indices.insert(data.indices.end(), {a, b, c});
}

} // namespace

Geometry::Geometry(const glm::vec3& position, const GeometryData* data, Material* material)
    : PlacedDrawable(glm::translate(glm::mat4(1.0f), position)),
      indexCount(static_cast<GLsizei>(data->indices.size())),
      material(material)
{
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    positionVbo = uploadBuffer(GL_ARRAY_BUFFER, data->positions);
    pointAttribute(0, 3);
    normalVbo = uploadBuffer(GL_ARRAY_BUFFER, data->normals);
    pointAttribute(1, 3);
    uvVbo = uploadBuffer(GL_ARRAY_BUFFER, data->uvs);
    pointAttribute(2, 2);
    ebo = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, data->indices);
    // The index buffer binding belongs to the vertex array, so the array is released first;
    // clearing the index buffer while it was still bound would detach the indices from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Geometry::draw(const Shader& shader)
{
    shader.activate();
    shader.setUniformMat4("modelMatrix", modelMatrix);
    shader.setUniformMat3("normalMatrix", normalMatrix());
    if (material != nullptr) {
        material->apply();
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// For a y normal, width runs along x and depth along z; for an x normal, width runs along z and
// depth along y; for a z normal, width runs along x and depth along y.
GeometryData Geometry::makePlane(float width, float depth, const glm::vec3& normal)
{
    const float w = width * 0.5f;
    const float d = depth * 0.5f;
    std::array<glm::vec3, 4> corners{};
    if (isAxisDirection(normal, {0.0f, 1.0f, 0.0f})) {
        corners = {glm::vec3(-w, 0.0f, -d), glm::vec3(w, 0.0f, -d), glm::vec3(w, 0.0f, d), glm::vec3(-w, 0.0f, d)};
    } else if (isAxisDirection(normal, {1.0f, 0.0f, 0.0f})) {
        corners = {glm::vec3(0.0f, -d, -w), glm::vec3(0.0f, -d, w), glm::vec3(0.0f, d, w), glm::vec3(0.0f, d, -w)};
    } else if (isAxisDirection(normal, {0.0f, 0.0f, 1.0f})) {
        corners = {glm::vec3(-w, -d, 0.0f), glm::vec3(w, -d, 0.0f), glm::vec3(w, d, 0.0f), glm::vec3(-w, d, 0.0f)};
    } else {
        // Indices without positions would send the draw past the end of the buffers.
        return {};
    }
    const std::array<glm::vec2, 4> uvs = {glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 1.0f),
                                          glm::vec2(0.0f, 1.0f)};
    GeometryData data;
    for (size_t i = 0; i < corners.size(); ++i) {
        addVertex(data, corners[i], {0.0f, 1.0f, 0.0f}, uvs[i]);
    }
    // The last two triangles are the first two with their winding reversed, so one side survives
    // face culling whichever way the plane is seen.
    data.indices = {0, 1, 2, 2, 3, 0, 0, 2, 1, 2, 0, 3};
    return data;
}

GeometryData Geometry::makeCylinder(float height, float radius)
{
    if (radius == 0.0f) {
        // Cap uvs divide by the radius and the side normals would be zero vectors.
        return {};
    }
    const float h = height * 0.5f;
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    GeometryData data;
    // Vertices 0 and 1 are the cap centres. Each segment i then adds four from 2 + 4 * i: bottom
    // cap, bottom side, top cap, top side. Rim points are doubled because cap and side need
    // different normals and uvs. That makes 2 + 4 * 32 = 130 vertices.
    addVertex(data, {0.0f, -h, 0.0f}, down, {0.5f, 0.5f});
    addVertex(data, {0.0f, h, 0.0f}, up, {0.5f, 0.5f});
    for (unsigned int i = 0; i < cylinderSegments; ++i) {
        const float angle = static_cast<float>(i) * cylinderSegmentAngle;
        const auto x = static_cast<float>(std::cos(static_cast<double>(angle)) * radius);
        const auto z = static_cast<float>(std::sin(static_cast<double>(angle)) * radius);
        const glm::vec3 sideNormal = glm::normalize(glm::vec3(x, 0.0f, z));
        // Maps the rim from -radius..radius to 0..1, so x = radius gives 1 and the centre 0.5,
        // matching the centre vertices.
        const glm::vec2 capUv(x / radius * 0.5f + 0.5f, z / radius * 0.5f + 0.5f);
        const float u = angle / twoPi;
        addVertex(data, {x, -h, z}, down, capUv);
        addVertex(data, {x, -h, z}, sideNormal, {u, 0.0f});
        addVertex(data, {x, h, z}, up, capUv);
        addVertex(data, {x, h, z}, sideNormal, {u, 1.0f});
    }
    for (unsigned int i = 0; i < cylinderSegments; ++i) {
        // The last segment closes on the first: there is no seam vertex.
        const unsigned int j = (i + 1) % cylinderSegments;
        // For segment 0 the neighbour starts at 6, giving the cap triangles 0 2 6 and 1 8 4 and
        // the side triangles 3 9 7 and 9 3 5. With positive sizes all four wind counter-clockwise
        // seen from outside.
        addTriangle(data, 0, 2 + 4 * i, 2 + 4 * j);
        addTriangle(data, 1, 4 + 4 * j, 4 + 4 * i);
        addTriangle(data, 3 + 4 * i, 5 + 4 * j, 3 + 4 * j);
        addTriangle(data, 5 + 4 * j, 3 + 4 * i, 5 + 4 * i);
    }
    return data;
}

GeometryData Geometry::makeSphere(unsigned int longitudeSegments, float radius, unsigned int latitudeSegments)
{
    const unsigned int columns = longitudeSegments;
    const unsigned int rings = latitudeSegments;
    if (columns < 3 || rings < 2 || radius == 0.0f) {
        // Too few segments leave the pole caps pointing at rings that do not exist; a zero radius
        // leaves nothing to normalise.
        return {};
    }
    GeometryData data;
    addVertex(data, {0.0f, radius, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f});
    addVertex(data, {0.0f, -radius, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f});

    // Vertices 0 and 1 are the poles, and the rings between them follow from index 2. With 4
    // columns and 3 latitude segments there are two rings, at 2 and 6, and this gives 4 * 1 + 2 =
    // 6. With 2 segments it gives 2, so both caps share the single ring.
    const unsigned int lastRingStart = columns * (rings - 2) + 2;
    for (unsigned int i = 0; i < columns; ++i) {
        const unsigned int j = (i + 1) % columns;
        // The cap indices name ring vertices that are only added further down; that works because
        // indices are not looked up until drawing.
        addTriangle(data, 0, 2 + j, 2 + i);
        addTriangle(data, lastRingStart + i, lastRingStart + j, 1);
    }
    // Starts at 1 and stops before rings, since the angles 0 and pi are the poles. Three latitude
    // segments give rings at 60 and 120 degrees.
    for (unsigned int k = 1; k < rings; ++k) {
        const float polar = static_cast<float>(k) * pi / static_cast<float>(rings);
        for (unsigned int i = 0; i < columns; ++i) {
            const float azimuth = static_cast<float>(2 * i) * pi / static_cast<float>(columns);
            const glm::vec3 position(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                                     radius * std::sin(polar) * std::sin(azimuth));
            addVertex(data, position, glm::normalize(position), {azimuth / twoPi, polar / pi});
        }
    }
    // Joins each ring to the one above it with two triangles per column. With 4 columns, k = 2
    // joins the ring at 6 to the ring at 2, starting with 6 3 7 and 3 6 2. With two latitude
    // segments there is nothing to join and the loop does not run.
    for (unsigned int k = 2; k < rings; ++k) {
        const unsigned int current = 2 + (k - 1) * columns;
        const unsigned int previous = current - columns;
        for (unsigned int i = 0; i < columns; ++i) {
            const unsigned int j = (i + 1) % columns;
            addTriangle(data, current + i, previous + j, current + j);
            addTriangle(data, previous + j, current + i, previous + i);
        }
    }
    return data;
}
