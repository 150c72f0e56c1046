#pragma once

#include <glm/glm.hpp>

// What the player holds in one frame, from the keys and the gamepad.
struct HeldKeys {
    bool forward = false;   // W, or what [keys] and [gamepad] give
    bool back = false;      // S
    bool left = false;      // A
    bool right = false;     // D
    bool boost = false;     // Space, the gamepad's A or right trigger (by default)
    bool quit = false;      // Escape
    glm::vec2 swim{0.0f};   // a gamepad's left stick past its dead zone: x right, y forward, length up to 1
};
