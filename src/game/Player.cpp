/*
 * Turns held keys and look offsets into the fish's motion, and keeps its health, starfish count
 * and boost. Yaw and pitch are the source of its facing: whatever changes them must call
 * updateVectors, since steer and the model matrix read the derived vectors. Position is not stored
 * here but read from the physics ghost object, which moves when physics steps along the walk
 * vector that steer sets.
 */
#include "game/Player.h"

#include "physics/BodyKind.h"
#include "physics/BulletVectors.h"
#include "physics/PhysicsHandler.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include "platform/Glfw.h"
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float maxPitch = 89.0f;                     // degrees; keeps front off the up axis
constexpr float boostGain = 3.0f;                     // a boost starts at (1 + gain) times the base speed
constexpr glm::vec3 fishScale{0.05f, 0.05f, 0.08f};   // the model file's units to the world's

struct Facing {
    glm::vec3 front;
    glm::vec3 right;
    glm::vec3 up;
};

Facing facingOf(float yaw, float pitch, const glm::vec3& worldUp)
{
    const float yawRadians = glm::radians(yaw);
    const float pitchRadians = glm::radians(pitch);
    const glm::vec3 front = glm::normalize(glm::vec3(std::cos(yawRadians) * std::cos(pitchRadians),
                                                     std::sin(pitchRadians),
                                                     std::sin(yawRadians) * std::cos(pitchRadians)));
    // Front parallel to worldUp would give a zero cross product and a division by zero, hence the
    // pitch limit.
    const glm::vec3 right = glm::normalize(glm::cross(front, worldUp));
    return {front, right, glm::normalize(glm::cross(right, front))};
}

// Needs a unit up at right angles to front, as facingOf returns; the side vector is not normalised
// again.
glm::mat4 rotationFacing(const glm::vec3& front, const glm::vec3& up)
{
    const glm::vec3 f = glm::normalize(front);
    const glm::vec3 s = glm::cross(up, f);
    const glm::mat4 basis(glm::vec4(s, 0.0f), glm::vec4(glm::cross(f, s), 0.0f), glm::vec4(f, 0.0f),
                          glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The model's nose is its local +x; this turns it onto front.
    return glm::rotate(basis, -1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

// Borrows the ghost object and controller from physics, which must outlive the player.
Player::Player(const std::string& modelPath, PhysicsHandler& physics)
    : model(modelPath),
      ghost(physics.ghostObject.get()),
      controller(physics.characterController.get()),
      scaling(glm::scale(glm::mat4(1.0f), fishScale))
{
    updateVectors();
}

// Leaves the position alone, as it belongs to physics; GameRound::reset restarts physics first, so
// the pose it then records is the new game's.
void Player::restart()
{
    yaw = startYaw;
    pitch = 0.0f;
    updateVectors();
    movementSpeed = baseSpeed;
    moving = false;
    frozen = false;
    boostTimer = 0.0f;
    boostStarted = false;
    health = startHealth;
    starfishCount = 0;
}

void Player::update(GLFWwindow* window, const HeldKeys& keys, float deltaTime)
{
    // Cleared before the frozen check, so a boost's start is reported for one frame only.
    boostStarted = false;
    if (frozen) {
        return;
    }
    if (keys.quit) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    steer(keys, deltaTime);
}

void Player::steer(const HeldKeys& keys, float deltaTime)
{
    // The walk vector is a displacement per physics step, from the speed before this frame's boost.
    const auto step = static_cast<float>(movementSpeed * PhysicsHandler::fixedStep);
    glm::vec3 walk(0.0f);
    moving = true;
    // Keys don't combine: the first held in this order wins, and the analogue swim vector counts
    // only when none of the four is held.
    if (keys.forward) {
        walk = step * front;
    } else if (keys.back) {
        walk = -step * front;
    } else if (keys.left) {
        walk = -step * right;
    } else if (keys.right) {
        walk = step * right;
    } else if (keys.swim != glm::vec2(0.0f)) {
        walk = step * (keys.swim.y * front + keys.swim.x * right);
    } else {
        moving = false;
    }
    // With no direction held nothing is sent; updateModelMatrix has already cleared the last walk
    // vector.
    if (moving) {
        controller->setWalkDirection(toBullet(walk));
    }

    // A boost needs movement to start and cannot restart while one runs, but once begun it runs
    // down even if the fish stops.
    if (keys.boost && moving && boostTimer <= 0.0f) {
        boostTimer = boostDuration;
        boostStarted = true;
    }
    if (boostTimer > 0.0f) {
        boostTimer -= deltaTime;
        // A frame longer than the rest of the boost ends it at cruising speed: past zero the square
        // would climb again, and after a long stall fling the fish through the tank's walls.
        const float left = std::max(boostTimer, 0.0f);
        // Falls with the square of the time left: 1 second gives 4 times the base speed, 0.5 gives
        // 1.75, 0 gives exactly the base.
        movementSpeed = baseSpeed * boostGain * left * left + baseSpeed;
    } else {
        movementSpeed = baseSpeed;
    }
}

void Player::turn(float xOffset, float yOffset)
{
    if (frozen) {
        return;
    }
    yaw += degreesPerUnit() * xOffset;
    pitch += degreesPerUnit() * (invertVertical ? -yOffset : yOffset);
    // From 85 degrees, an upward turn of 10 stops at 89. Yaw needs no limit because sine and
    // cosine repeat.
    if (pitch > maxPitch) {
        pitch = maxPitch;
    } else if (pitch < -maxPitch) {
        pitch = -maxPitch;
    }
    updateVectors();
}

void Player::updateVectors()
{
    const Facing facing = facingOf(yaw, pitch, worldUp);
    front = facing.front;
    right = facing.right;
    up = facing.up;
}

void Player::updateModelMatrix()
{
    // Bullet's setLinearVelocity also overwrites the walk direction, so the fish moves on only if
    // steer sets it again; idle or frozen, it stays still.
    controller->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rotation = rotationFacing(front, up);
    translation = glm::translate(glm::mat4(1.0f), position());
    // Read right to left: scaling comes first, along the model's own axes, because its z factor
    // differs from the others.
    modelMatrix = translation * rotation * scaling;
    model.setModelMatrix(modelMatrix);
}

// Each call counts, so a contact must be reported once. Health has no floor here.
void Player::onContact(const std::string& kindName)
{
    if (kindName == bodyKind::bomb) {
        --health;
    } else if (kindName == bodyKind::star) {
        ++starfishCount;
    }
}

// Lasts until restart; meanwhile update and turn return early and the boost timer stands still.
void Player::freeze()
{
    frozen = true;
}

glm::vec3 Player::position() const
{
    return toGlm(ghost->getWorldTransform().getOrigin());
}

FishPose Player::pose() const
{
    return {position(), yaw, pitch};
}

// Builds the matrix by the same steps as updateModelMatrix but from a given pose, without touching
// the controller or the player's own state.
glm::mat4 Player::modelMatrixAt(const FishPose& pose)
{
    const Facing facing = facingOf(pose.yaw, pose.pitch, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::translate(glm::mat4(1.0f), pose.position) * rotationFacing(facing.front, facing.up)
           * glm::scale(glm::mat4(1.0f), fishScale);
}
