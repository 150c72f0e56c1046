#pragma once

#include "app/MainLoop.h"
#include "app/RunningGame.h"
#include "game/Player.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

// The whole game in this process, brought up by the game's own start-up, for
// tests, tools and benchmarks that drive its frames themselves with frame times and keys of their
// own. The game's single instances are process-wide: one session per process.
class GameSession {
public:
    // The game's start-up with the settings in force, in a hidden window unless `visibleWindow`
    // (a benchmark times the frames the player sees), its sound on a loopback device that mixes
    // only when `listen` asks. Returns why it failed, or "".
    std::string start(bool visibleWindow = false);
    // The game's shut-down.
    void close();

    // One frame as the game runs it, at `time` with `keys` held. Unless `draw` is false it is drawn,
    // read back into `image` and swapped. An undrawn frame simulates quickly; it still places the
    // fish, which ends the fish's walk for the frame as drawing would.
    void frame(const FrameTime& time, const HeldKeys& keys, bool draw = true);
    // Draws the current state again, reads it into `image` and swaps; nothing advances.
    void redraw();
    // One frame exactly as the main loop runs it: on GLFW's clock, with the keys the window holds.
    void runFrame();

    // Mixes the next `frames` stereo frames of the game's sound (left, right, ...) at the loopback
    // rate; nothing but silence when the game is silent.
    std::vector<float> listen(int frames) const;

    GLFWwindow* window() const { return running->window; }
    PhysicsHandler& physics() const { return *running->physics; }

    std::vector<glm::u8vec4> image;  // the window's pixels after the last drawing, rows bottom to top

private:
    void drawAndRead(float deltaTime);

    std::optional<RunningGame> running;
    double clock = 0.0;  // GLFW time the last frame run by runFrame began, seconds
};
