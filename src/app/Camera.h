#pragma once

#include <glm/glm.hpp>

#include <string>

// The follow camera: the main loop puts it behind the fish every frame; it has no steering of its own.
class Camera {
public:
    Camera(float fov, float aspect, float near, float far);

    // Rebuilds viewMatrix from position and front and returns it.
    glm::mat4 getViewMatrix();

    // Looks along `direction` from followDistance behind `target`; no smoothing, no wall avoidance.
    void follow(const glm::vec3& target, const glm::vec3& direction);

    // The picture took another shape: `aspect` is its width / height; the projection follows.
    void setAspect(float aspect);

    std::string name = "Camera";
    glm::vec3 position{0.0f, 0.0f, 15.0f};  // eye, world units
    glm::vec3 front{0.0f, 0.0f, -1.0f};     // unit viewing direction
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float followDistance = 10.0f;           // eye distance behind the fish, world units, within [5, 50]
    float fov;                              // vertical field of view, degrees
    float aspect;                           // width / height
    float near;
    float far;
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};

private:
    void updateProjection();
};
