#pragma once

#include "input/GamepadSource.h"
#include "input/HeldKeys.h"
#include "input/PadBindings.h"
#include "input/PadMenu.h"
#include "input/RepeatingDirection.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>

struct GLFWwindow;

// The player's gamepad, beside the keyboard and the mouse. Each frame it reads its source: the left
// stick swims, the right stick turns the fish as the mouse does; its buttons and triggers go to the
// controls (by default A or the right trigger boosts; Start pauses, Back mutes and A plays again on
// the end screen, each as its button goes up). Only while the window has the focus: without it the
// pad is out of the game's reach, as the keys are. A pad plugged in or pulled out gives one line
// with its name; pulled out while playing, the game pauses. A button already down as the pad comes
// into reach (plugged in, or the focus back) counts as pressed then.
//
// While the menu is open the pad navigates it instead: the d-pad and the left stick move (once as
// they go down, then repeated while held), A chooses and B backs out, as each goes down; these
// buttons then reach no control, and the sticks neither swim nor turn. The other buttons still go
// to the controls: Start resumes. While the menu waits for a control to bind, the next button or
// trigger that goes down is the menu's alone. A press belongs where it began: one that began in
// the menu does nothing as it ends after the menu closed, and one held from play into the menu
// only ends its hold there.
class Gamepad {
public:
    // `deadZone`: how far a stick may lean, 0 to 1 of full tilt, before it counts.
    Gamepad(std::unique_ptr<GamepadSource> source, float deadZone);

    // Reads the pad before the frame is played: its buttons act, or navigate the menu; its right
    // stick turns the fish (not while paused); and its left stick and what its controls hold join
    // the keys held.
    HeldKeys update(GLFWwindow* window, const HeldKeys& keys, float deltaTime);

    bool connected() const { return padId.has_value(); }  // as the latest update found

    // The menu the pad navigates while it is open; none, the default, for no menu. It must outlive
    // the pad, or be set back to none first.
    void setMenu(PadMenu* menu) { this->menu = menu; }

    // A stick's lean past a round dead zone of `deadZone`, rescaled so that the edge of the zone is
    // 0 and full tilt 1, in the stick's direction; nothing within the zone.
    static glm::vec2 pastDeadZone(glm::vec2 stick, float deadZone);

    static constexpr float turnRate = 150.0f;  // degrees per second at full tilt of the right stick

    std::unique_ptr<GamepadSource> source;

private:
    // Where the press of a control went, while it is down.
    enum class Press : unsigned char {
        Play,        // to the controls, the menu closed
        Menu,        // to the controls, the menu open: a button the menu leaves to them
        Navigation,  // to the menu: A, B or the d-pad
        Captured,    // to the menu, as the control to bind
    };

    void notice(const std::optional<PadReading>& reading, GLFWwindow* window);
    // Tells the controls, or the menu, which of the pad's buttons and triggers went down or up since
    // last frame.
    void feedControls(const PadState& state, GLFWwindow* window);
    void goDown(size_t control);  // by its place in PadBindings::everyControl
    void goUp(size_t control, GLFWwindow* window);
    // Moves the open menu by the d-pad and the left stick.
    void navigate(const PadState& state, float deltaTime);
    std::optional<MenuCommand> heldDirection(const PadState& state) const;
    std::optional<MenuCommand> stickDirection(const PadState& state) const;
    // What the pad holds is let go of without acting: it is out of reach.
    void letGo();
    bool menuOpen() const { return menu != nullptr && menu->open(); }

    float deadZone;
    std::optional<int> padId;  // the pad read last frame
    std::string padName;       // its name
    PadState previous{};       // its state as the controls know it: all at rest while out of reach
    PadMenu* menu = nullptr;
    std::array<Press, padControlCount> presses{};  // by place in PadBindings::everyControl
    RepeatingDirection moves;  // the menu's, from the d-pad and the left stick
    // The left stick leans as it did before the menu could be moved: it moves it only once it is
    // back in the dead zone.
    bool stickSpent = false;
};
