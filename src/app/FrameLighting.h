#pragma once

#include <glm/glm.hpp>

class Shader;

struct DirectionalLight {
    glm::vec3 color{0.8f, 0.8f, 0.8f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // unit, pointing straight down
};

struct PointLight {
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    glm::vec3 position{0.0f, 45.0f, 0.0f};      // above the middle of the tank, world units
    glm::vec3 attenuation{1.0f, 0.4f, 0.1f};    // constant, linear, quadratic
};

// The tank's two lights; fixed for the whole run.
struct SceneLights {
    DirectionalLight sun;
    PointLight lamp;
};

// Sends brightness, cel levels and the cel-shading switch once at start-up.
void applyShadingSettings(const Shader& shader);

// Sends the cel-shading switch to the four lit shaders after F4 flips it.
void sendCelShadingSwitch();

// Sends the camera and the two lights to one lit shader; every frame, before anything is drawn.
void setFrameGlobals(const Shader& shader, const DirectionalLight& sun, const PointLight& lamp);
