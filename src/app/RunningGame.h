#pragma once

#include "app/FrameLighting.h"
#include "app/FrameLimiter.h"
#include "input/Gamepad.h"
#include "audio/GameSounds.h"
#include "audio/SoundDevice.h"
#include "language/GameLanguage.h"
#include "physics/PhysicsHandler.h"

#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"

#include <memory>
#include <string>

struct GLFWwindow;

// The game from start-up to shut-down, for the game itself and for programs that run it inside
// themselves (tests, tools, benchmarks). Destroying it is the shut-down: the sounds stop and the
// audio device closes, the physics is torn down, then GLFW terminated; so an exception that leaves
// start-up or a frame still shuts down in order.
class RunningGame {
public:
    RunningGame() = default;
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Start-up after the settings are read: the texts' language, GLFW with its error callback, the
    // window (hidden unless `visibleWindow`), GLEW, the swap interval if the settings give one, debug output, the input
    // callbacks, the cursor, the GL state, then the physics and the game's single instances with the
    // furnished tank, the player's gamepad mappings and the gamepad, the menu, the frame cap and the
    // callback that follows the window's size, last the audio device on `soundOutput` and the sounds. Returns why it failed ("Failed to init GLFW", "Failed to
    // create window", "Failed to init GLEW: ..."), or "". No audio device is no failure: it prints
    // one line and the game plays silent. After a failure only the destruction is left to do, and
    // it terminates GLFW.
    std::string start(bool visibleWindow = true, SoundOutput soundOutput = SoundOutput::System);

    GLFWwindow* window = nullptr;
    std::unique_ptr<SoundDevice> soundDevice;
    std::unique_ptr<PhysicsHandler> physics;
    SceneLights lights;
    std::unique_ptr<GameSounds> sounds;  // none while silent
    std::unique_ptr<Gamepad> gamepad;   // read from GLFW's joysticks unless a program feeds its own
    std::unique_ptr<GameMenu> menu;
    std::unique_ptr<MenuRenderer> menuRenderer;
    std::unique_ptr<FrameLimiter> frameLimiter;
    std::unique_ptr<GameLanguage> language;

private:
    std::string openWindow(bool visible);
    void startMenu();
    void startSounds(SoundOutput output);
};
