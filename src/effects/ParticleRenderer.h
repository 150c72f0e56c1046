#pragma once

#include "effects/Particle.h"
#include "effects/ParticleShader.h"

#include "platform/Gl.h"

#include <string>
#include <vector>

class Camera;

// Draws every live particle as a camera-facing, additively blended square in one instanced draw.
class ParticleRenderer {
public:
    ParticleRenderer();

    // Draws `particles` (a copy of the frame's live particles) as seen by `camera`; leaves blending
    // off, depth writes on and the particle attributes disabled.
    void render(ParticleSnapshot particles, Camera& camera);

    std::string name = "ParticleRenderer";
    GLuint vao = 0;
    GLuint quadVbo = 0;             // the unit square's four corners
    int vertexCount = 4;
    ParticleShader shader;
    int maxInstances = 1000;        // sizes the first allocation only; every frame re-specifies the buffer
    int instanceDataLength = 21;    // floats per particle: model-view matrix, two offsets, blend
    GLuint instanceVbo = 0;
    std::vector<float> instanceData;    // staging copy of the instance buffer, capacity kept across frames

private:
    void appendInstance(const Particle& particle, const glm::mat4& view);
    void uploadInstances();
};
