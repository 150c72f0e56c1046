/*
 * Checks the camera's projection, view and follow results against figures worked out by hand. The
 * projection is read straight after construction, whereas the view is built from position and
 * front when getViewMatrix is called, so the tests set those two first. Following moves the camera
 * by setting the same two fields. Matrices are indexed column first, as GLM stores them.
 */
#include "app/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CameraTest, DefaultProjectionMatchesTheFigures)
{
    const Camera camera(60.0f, 800.0f / 800.0f, 0.1f, 10000.0f);
    const glm::mat4& m = camera.projectionMatrix;
    // 1 / tan(30 degrees) = 1.7320508, half of the 60 degree field of view. With an aspect of 1
    // both axes share it.
    EXPECT_NEAR(m[0][0], 1.7320508f, 1e-6f);
    EXPECT_NEAR(m[1][1], 1.7320508f, 1e-6f);
    // With near n = 0.1 and far f = 10000 the depth terms are -(f + n) / (f - n) and -2fn / (f -
    // n), where 2fn = 2000.
    EXPECT_NEAR(m[2][2], -10000.1f / 9999.9f, 1e-6f);
    EXPECT_NEAR(m[3][2], -2000.0f / 9999.9f, 1e-6f);
    EXPECT_EQ(m[2][3], -1.0f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const bool used = (column == row && column < 3) || (column == 2 && row == 3) || (column == 3 && row == 2);
            if (!used) {
                // The last diagonal entry must be zero too: w comes from -z alone, which the -1 in
                // column 2 provides.
                EXPECT_EQ(m[column][row], 0.0f) << column << "," << row;
            }
        }
    }
}

TEST(CameraTest, WideWindowNarrowsTheHorizontalScale)
{
    const Camera camera(60.0f, 1600.0f / 900.0f, 0.1f, 10000.0f);
    EXPECT_NEAR(camera.projectionMatrix[0][0], camera.projectionMatrix[1][1] / 1.7777778f, 1e-6f);
}

TEST(CameraTest, ViewMatrixLooksAlongFront)
{
    Camera camera(60.0f, 1.0f, 0.1f, 100.0f);
    camera.position = {3.0f, -2.0f, 7.0f};
    camera.front = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    const glm::mat4 view = camera.getViewMatrix();
    // The call also stores its result in viewMatrix, so the two must be equal bit for bit.
    EXPECT_EQ(view, camera.viewMatrix);

    // The eye maps to the origin and a point ahead of it onto the negative z axis.
    const glm::vec4 eye = view * glm::vec4(camera.position, 1.0f);
    EXPECT_NEAR(glm::length(glm::vec3(eye)), 0.0f, 1e-5f);
    const glm::vec4 ahead = view * glm::vec4(camera.position + 4.0f * camera.front, 1.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, -4.0f, 1e-5f);
    // World up stays up on screen.
    const glm::vec4 above = view * glm::vec4(camera.position + glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
    // The full step of 1 survives only because front is horizontal here; a tilted view would
    // shorten it.
    EXPECT_NEAR(above.y, 1.0f, 1e-5f);
    // The translation column is (-s.eye, -u.eye, f.eye): f.eye = (3 - 7) / sqrt 2.
    EXPECT_NEAR(view[3][2], -2.8284271f, 1e-5f);
}

TEST(CameraTest, FollowSitsFollowDistanceBehindAlongTheDirection)
{
    Camera camera(60.0f, 1.0f, 0.1f, 100.0f);
    camera.followDistance = 12.5f;
    const glm::vec3 fish(4.0f, -40.0f, 45.0f);
    const glm::vec3 front = glm::normalize(glm::vec3(0.3f, -0.2f, -1.0f));
    camera.follow(fish, front);
    EXPECT_EQ(camera.front, front);
    // The direction has length sqrt(1.13) = 1.0630146, so x = 4 - 12.5 * 0.3 / 1.0630146 =
    // 0.4722967.
    EXPECT_NEAR(camera.position.x, 0.4722967f, 1e-5f);
    EXPECT_NEAR(camera.position.y, -37.648198f, 1e-5f);
    EXPECT_NEAR(camera.position.z, 56.759011f, 1e-5f);
    EXPECT_NEAR(glm::distance(camera.position, fish), 12.5f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(fish - camera.position), front), 1.0f, 1e-6f);
}

} // namespace
