#pragma once

#include <glm/glm.hpp>

#include <span>

// How a game ended, as far as the sounds care.
enum class Outcome { Undecided, Won, Lost };

// What the game's sounds follow in one frame, gathered from the game after its update.
struct SoundFrame {
    bool paused = false;
    glm::vec3 listenerPosition{0.0f};           // the camera, world units
    glm::vec3 listenerFront{0.0f, 0.0f, -1.0f};  // unit
    glm::vec3 listenerUp{0.0f, 1.0f, 0.0f};      // unit
    glm::vec3 fishPosition{0.0f};               // world units
    float swimPace = 0.0f;         // the fish's speed over its cruising speed: 0 still, 1 cruising, up to 4 boosting
    bool boostStarted = false;     // a boost began in this frame
    bool fishFrozen = false;       // the game is decided and the fish hangs still, whatever its pace says
    std::span<const glm::vec3> minesTouched;     // where mines went off in this frame
    std::span<const glm::vec3> starfishTouched;  // where starfish were collected in this frame
    Outcome outcome = Outcome::Undecided;
    float endCountdown = 5.0f;     // seconds left before the game ends, once decided
    float deltaTime = 0.0f;        // seconds of play in this frame
};
