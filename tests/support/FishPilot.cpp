#include "support/FishPilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr float degreesPerCursorUnit = 0.1f;   // the player's mouse sensitivity
constexpr float unitsPerStep = 20.0f / 60.0f;   // cruising speed times the physics step
constexpr int largestMouseMove = 300;           // pixels per event, well inside any screen

} // namespace

FishPilot::FishPilot(GameRun& game, bool fullScreen) : game(game), fullScreen(fullScreen)
{
    if (fullScreen) {
        // What a window manager does for a full-screen window: give it the focus, once. Only a
        // focused window captures the cursor, and only a captured cursor steers.
        game.sendInput("");
        game.waitForFrames(game.framesShown() + 2, 60s);
    }
}

void FishPilot::moveMouse(int dx, int dy)
{
    if (fullScreen) {
        // The game puts the captured cursor back in the middle once per frame.
        send("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
    } else {
        const glm::ivec2 middle = game.windowSize() / 2;
        const std::string from = std::to_string(middle.x) + " " + std::to_string(middle.y);
        const std::string to = std::to_string(middle.x + dx) + " " + std::to_string(middle.y + dy);
        send("mousemove --window " + game.windowId() + " " + from + " mousedown 1 mousemove --window " +
             game.windowId() + " " + to + " mouseup 1");
    }
    game.waitForFrames(game.framesShown() + 2, 60s);
}

void FishPilot::send(const std::string& xdotoolCommands) const
{
    if (fullScreen) {
        game.sendInputAsIs(xdotoolCommands);
    } else {
        game.sendInput(xdotoolCommands);
    }
}

void FishPilot::tap(const std::string& key) const
{
    send("keydown " + key + " sleep 0.1 keyup " + key);
}

void FishPilot::scroll(int clicks) const
{
    const std::string wheel = "click --repeat " + std::to_string(std::abs(clicks)) + " --delay 30 " + (clicks > 0 ? "4" : "5");
    if (fullScreen) {
        // The captured cursor already points into the window; moving it would turn the fish.
        send(wheel);
    } else {
        // Wheel events go to the window under the pointer; without a button held it turns nothing.
        const glm::ivec2 middle = game.windowSize() / 2;
        send("mousemove --window " + game.windowId() + " " + std::to_string(middle.x) + " " +
             std::to_string(middle.y) + " " + wheel);
    }
    game.waitForFrames(game.framesShown() + 2, 60s);
}

void FishPilot::press(const std::string& key) const
{
    send("keydown " + key);
}

void FishPilot::release(const std::string& key) const
{
    send("keyup " + key);
}

void FishPilot::turnTo(float wantedYaw, float wantedPitch)
{
    // In a window the drag pulls the view: the fish turns against the cursor's movement.
    const float sign = fullScreen ? 1.0f : -1.0f;
    int dx = static_cast<int>(std::lround(sign * (wantedYaw - yaw) / degreesPerCursorUnit));
    // Screen y grows downwards; moving the cursor up raises the fish's nose in full screen.
    int dy = static_cast<int>(std::lround(-sign * (wantedPitch - pitch) / degreesPerCursorUnit));
    yaw += sign * static_cast<float>(dx) * degreesPerCursorUnit;
    pitch -= sign * static_cast<float>(dy) * degreesPerCursorUnit;
    while (dx != 0 || dy != 0) {
        const int stepX = std::clamp(dx, -largestMouseMove, largestMouseMove);
        const int stepY = std::clamp(dy, -largestMouseMove, largestMouseMove);
        moveMouse(stepX, stepY);
        dx -= stepX;
        dy -= stepY;
    }
}

void FishPilot::face(const glm::vec3& target)
{
    const glm::vec3 front = glm::normalize(target - position);
    const float wantedYaw = glm::degrees(std::atan2(front.z, front.x));
    // The shorter way round: yaw is not wrapped by the game.
    turnTo(yaw + std::remainder(wantedYaw - yaw, 360.0f), glm::degrees(std::asin(front.y)));
}

bool FishPilot::swimTowards(const glm::vec3& target, float distance)
{
    const glm::vec3 way = target - position;
    const glm::vec3 front = glm::normalize(way);
    face(target);
    const float length = distance < 0.0f ? glm::length(way) : distance;
    const int steps = static_cast<int>(std::lround(length / unitsPerStep));
    press("w");
    const bool played = game.waitForFrames(game.framesShown() + steps, 300s);
    release("w");
    position += front * (static_cast<float>(steps) * unitsPerStep);
    return played;
}
