#pragma once

#include "app/FrameLighting.h"
#include "physics/PhysicsHandler.h"

#include <memory>
#include <string>

struct GLFWwindow;

// The game from start-up to shut-down, for the game itself and for programs that run it inside
// themselves (tests, tools, benchmarks). Destroying it is the shut-down: the physics is torn down,
// then GLFW terminated; so an exception that leaves start-up or a frame still shuts down in order.
class RunningGame {
public:
    RunningGame() = default;
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Start-up after the settings are read: GLFW with its error callback, the window (hidden unless
    // `visibleWindow`), GLEW, debug output, the input callbacks, the cursor, the GL state, then the
    // physics and the game's single instances with the furnished tank. Returns why it failed
    // ("Failed to init GLFW", "Failed to create window", "Failed to init GLEW: ..."), or "". After a
    // failure only the destruction is left to do, and it terminates GLFW.
    std::string start(bool visibleWindow = true);

    GLFWwindow* window = nullptr;
    std::unique_ptr<PhysicsHandler> physics;
    SceneLights lights;

private:
    std::string openWindow(bool visible);
};
