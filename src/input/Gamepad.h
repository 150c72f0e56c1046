#pragma once

#include "input/GamepadSource.h"
#include "input/HeldKeys.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct GLFWwindow;

// The player's gamepad, beside the keyboard and the mouse. Each frame it reads its source: the left
// stick swims, the right stick turns the fish as the mouse does; its buttons and triggers go to the
// controls (A or the right trigger boosts; Start pauses, Back mutes and A plays again on the end
// screen, each as its button goes up). Only while the window has the focus: without it the pad is
// out of the game's reach, as the keys are. A pad plugged in or pulled out gives one line with its
// name; pulled out while playing, the game pauses. A button already down as the pad comes into
// reach (plugged in, or the focus back) counts as pressed then.
class Gamepad {
public:
    // `deadZone`: how far a stick may lean, 0 to 1 of full tilt, before it counts.
    Gamepad(std::unique_ptr<GamepadSource> source, float deadZone);

    // Reads the pad before the frame is played: its buttons act, its right stick turns the fish
    // (not while paused), and its left stick and boost join the keys held.
    HeldKeys update(GLFWwindow* window, const HeldKeys& keys, float deltaTime);

    bool connected() const { return padId.has_value(); }  // as the latest update found

    // A stick's lean past a round dead zone of `deadZone`, rescaled so that the edge of the zone is
    // 0 and full tilt 1, in the stick's direction; nothing within the zone.
    static glm::vec2 pastDeadZone(glm::vec2 stick, float deadZone);

    static constexpr float turnRate = 150.0f;  // degrees per second at full tilt of the right stick

    std::unique_ptr<GamepadSource> source;

private:
    void notice(const std::optional<PadReading>& reading, GLFWwindow* window);
    // Tells the controls which of the pad's buttons and triggers went down or up since last frame.
    void feedControls(const PadState& state, GLFWwindow* window);
    // What the pad holds is let go of without acting: it is out of reach.
    void letGo();

    float deadZone;
    std::optional<int> padId;  // the pad read last frame
    std::string padName;       // its name
    PadState previous{};       // its state as the controls know it: all at rest while out of reach
};
