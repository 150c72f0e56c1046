/*
 * Holds the view and projection matrices whose product the frame code sends to the shaders. The
 * view is rebuilt on each request, but the projection only in the constructor and setAspect, so
 * writing fov, aspect, near or far directly leaves projectionMatrix unchanged.
 */
#include "app/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

Camera::Camera(float fov, float aspect, float near, float far)
    : fov(fov), aspect(aspect), near(near), far(far)
{
    updateProjection();
}

void Camera::updateProjection()
{
    const float halfAngle = fov * 0.017453292f * 0.5f;
    // For a 90 degree fov, t is 1; at aspect 2 the x scale is then 0.5 and the y scale 1.
    const float t = static_cast<float>(std::tan(static_cast<double>(halfAngle)));
    projectionMatrix = glm::mat4(0.0f);
    projectionMatrix[0][0] = 1.0f / (aspect * t);
    projectionMatrix[1][1] = 1.0f / t;
    projectionMatrix[2][2] = -(far + near) / (far - near);
    // glm indexes column first: this puts -z into w, so the perspective divide shrinks distant
    // things.
    projectionMatrix[2][3] = -1.0f;
    projectionMatrix[3][2] = -(2.0f * far * near) / (far - near);
}

glm::mat4 Camera::getViewMatrix()
{
    viewMatrix = glm::lookAt(position, position + front, up);
    return viewMatrix;
}

void Camera::follow(const glm::vec3& target, const glm::vec3& direction)
{
    front = direction;
    position = target - followDistance * front;
}

void Camera::setAspect(float newAspect)
{
    aspect = newAspect;
    updateProjection();
}
