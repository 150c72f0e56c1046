#pragma once

#include "app/FrameLighting.h"
#include "app/MainLoop.h"
#include "game/Player.h"
#include "physics/PhysicsHandler.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

// The whole game in this process, started in the game's own order from the project's assets, for
// tests and benchmarks that drive its frames themselves. The game's single instances are
// process-wide: one session per process.
class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // GLFW, the game's window made current, GLEW, debug output, the input callbacks and the initial
    // GL state. Returns what failed, or an empty text.
    std::string openWindow();
    // The game's single instances and the furnished tank, as start-up makes them after the window.
    void createGame();
    // Tears the physics down and terminates GLFW, as the game's shut-down does.
    void close();

    // A frame's updates at a frame time of the caller's: the player steers with `keys` held (unless
    // frozen), then the world, HUD, camera, shader globals and particles follow.
    void advance(const FrameTime& time, const HeldKeys& keys);
    // Draws the current state into the window, reads its pixels into `pixels` (rows bottom to top)
    // and swaps.
    void drawAndRead(std::vector<glm::u8vec4>& pixels);

    // A hidden window still draws and reads back its frames, but stays off the shared screen where
    // end-to-end tests photograph the real game's window.
    bool visible = true;
    GLFWwindow* window = nullptr;
    std::unique_ptr<PhysicsHandler> physics;
    SceneLights lights;
    double clock = 0.0;  // GLFW time the last frame run by runFrame began, seconds
};
