/*
 * Flattens the frame's particles into 21-float records on the CPU, uploads them in one go and
 * draws a four-corner strip once per record. The constructor stores the attribute layout in the
 * vertex array, so render only binds it and switches the attributes on. The record layout is
 * shared knowledge: the attribute table, instanceDataLength and the push order in appendInstance
 * must change together.
 */
#include "effects/ParticleRenderer.h"

#include "app/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdint>

namespace {

// Corners of the unit square as a triangle strip.
const float quadCorners[] = {-0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};

// Per-instance attributes: location, float count and float offset within the 21-float record.
struct InstanceAttribute {
    GLuint location;
    GLint size;
    // Counted in floats; the constructor turns it into bytes.
    int offset;
};
// A vertex attribute holds at most four floats, so the matrix takes four locations. The sizes add
// up to the record: 16 + 4 + 1 = 21.
const InstanceAttribute instanceAttributes[] = {
    {1, 4, 0}, {2, 4, 4}, {3, 4, 8}, {4, 4, 12},   // model-view matrix, one column each
    {5, 4, 16},                                     // both atlas offsets
    {6, 1, 20},                                     // blend factor
};

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* byteOffset(std::uintptr_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

ParticleRenderer::ParticleRenderer()
{
    // 21 floats of 4 bytes make 84 bytes from one particle to the next.
    const GLsizei stride = instanceDataLength * static_cast<GLsizei>(sizeof(float));
    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxInstances) * stride, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quadCorners, quadCorners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    for (const InstanceAttribute& attribute : instanceAttributes) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBindVertexArray(vao);
        // Captures the buffer bound at this moment, so instanceVbo must be bound first; unbinding
        // it afterwards leaves the layout intact.
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(attribute.offset * sizeof(float)));
        // Advances once per particle; location 0 keeps divisor 0 and advances per corner.
        glVertexAttribDivisor(attribute.location, 1);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
    }
}

void ParticleRenderer::render(ParticleSnapshot particles, Camera& camera)
{
    const glm::mat4 view = camera.getViewMatrix();
    // Must precede the glUniform calls, which write to the program in use.
    shader.activate();
    glUniformMatrix4fv(glGetUniformLocation(shader.id, "projectionMatrix"), 1, GL_FALSE,
                       glm::value_ptr(camera.projectionMatrix));
    glBindVertexArray(vao);
    for (GLuint location = 0; location <= 6; ++location) {
        glEnableVertexAttribArray(location);
    }
    // Additive and without depth writes: particles glow through each other in any order, yet nearer
    // scenery still hides them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);

    instanceData.clear();
    for (const Particle* particle : particles) {
        appendInstance(*particle, view);
    }
    // One draw takes one atlas: the last particle's, as every particle would leave it.
    if (!particles.empty()) {
        const Texture& atlas = *particles.back()->texture;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas.id);
        glUniform1f(glGetUniformLocation(shader.id, "numberOfRows"), static_cast<float>(atlas.numberOfRows));
    }
    // Must come before the draw. Without particles both the upload and the instance count are
    // zero, and nothing is drawn.
    uploadInstances();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, vertexCount, static_cast<GLsizei>(particles.size()));

    // A depth mask left off would also stop a later glClear from clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (GLuint location = 0; location <= 6; ++location) {
        glDisableVertexAttribArray(location);
    }
    glBindVertexArray(0);
}

void ParticleRenderer::appendInstance(const Particle& particle, const glm::mat4& view)
{
    // The model's rotation undoes the view's, so the square lies in the screen plane, upright.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), particle.position);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Copies the transpose, which is the inverse only while the view's upper 3x3 is a pure
            // rotation.
            model[column][row] = view[row][column];
        }
    }
    // Applied to the corners before rotation and translation, so the centre stays put: at scale 2,
    // corners at 0.5 land 1 unit from it.
    model = glm::scale(model, glm::vec3(particle.scale));
    const glm::mat4 modelView = view * model;
    const float* matrix = glm::value_ptr(modelView);
    // glm stores matrices column by column, matching locations 1 to 4.
    instanceData.insert(instanceData.end(), matrix, matrix + 16);
    instanceData.push_back(particle.texOffset1.x);
    instanceData.push_back(particle.texOffset1.y);
    instanceData.push_back(particle.texOffset2.x);
    instanceData.push_back(particle.texOffset2.y);
    instanceData.push_back(particle.blend);
}

void ParticleRenderer::uploadInstances()
{
    const auto bytes = static_cast<GLsizeiptr>(instanceData.size() * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // New storage each frame fits any particle count, and the vertex array stays valid because it
    // refers to the buffer by name.
    glBufferData(GL_ARRAY_BUFFER, bytes, instanceData.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
