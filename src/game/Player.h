#pragma once

#include "game/RecordedRun.h"
#include "input/HeldKeys.h"
#include "render/Model.h"

#include <glm/glm.hpp>

#include <string>

class PhysicsHandler;
class btKinematicCharacterController;
class btPairCachingGhostObject;
struct GLFWwindow;

// The fish the player steers. It never moves itself: the character controller moves the physics
// ghost, whose position is the fish's; the player sets the walk direction and the orientation.
class Player {
public:
    Player(const std::string& modelPath, PhysicsHandler& physics);

    // The frame's keys: Escape asks `window` to close, the movement keys steer; once frozen,
    // nothing at all.
    void update(GLFWwindow* window, const HeldKeys& keys, float deltaTime);
    // Mouse offsets in cursor units (screen coordinates), scaled into degrees by degreesPerUnit,
    // the vertical one turned the other way with invertVertical; ignored once frozen.
    void turn(float xOffset, float yOffset);
    // The turn of one cursor unit: the sensitivity times the player's turnScale.
    float degreesPerUnit() const { return mouseSensitivity * turnScale; }
    void updateVectors();
    // Clears the walk direction (the frame's step has run) and places the model at the ghost.
    void updateModelMatrix();
    void onContact(const std::string& kindName);
    void freeze();
    // A new game: facing and counters as at the start, the boost spent, input obeyed again. The
    // ghost is the physics handler's to put back.
    void restart();
    glm::vec3 position() const;  // the ghost's origin, world units
    FishPose pose() const;
    // Where the fish's model is drawn for `pose`, as updateModelMatrix places it.
    static glm::mat4 modelMatrixAt(const FishPose& pose);

    static constexpr float startYaw = -90.0f;  // degrees: facing -z
    static constexpr int startHealth = 3;      // lives

    std::string name = "Player";
    Model model;
    btPairCachingGhostObject* ghost;
    btKinematicCharacterController* controller;
    glm::mat4 translation{1.0f};
    glm::mat4 rotation{1.0f};
    glm::mat4 scaling{1.0f};
    glm::mat4 modelMatrix{1.0f};
    glm::vec3 front{0.0f, 0.0f, -1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    float baseSpeed = 20.0f;        // cruising speed, world units per second
    float movementSpeed = 20.0f;    // current speed, raised by the boost
    float mouseSensitivity = 0.1f;  // degrees per unit of mouse offset
    float turnScale = 1.0f;         // the player's multiple of that ([game] mouse_sensitivity)
    bool invertVertical = false;    // a vertical offset turns the fish the other way ([game] invert_vertical)
    float yaw = startYaw;           // degrees about world up
    float pitch = 0.0f;             // degrees, within [-89, 89]
    bool moving = false;            // a movement key was applied in the latest update
    bool frozen = false;            // the game is decided
    float boostDuration = 1.0f;     // seconds
    float boostTimer = 0.0f;        // seconds left of the running boost
    bool boostStarted = false;      // a boost began in the latest update
    int health = startHealth;       // lives left
    int starfishCount = 0;          // starfish collected

private:
    // Sets the walk direction for this frame's physics step and runs the boost.
    void steer(const HeldKeys& keys, float deltaTime);
};
