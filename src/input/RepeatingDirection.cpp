/*
 * Turns a held direction into single moves, counting the repeats due since it went down.
 */
#include "input/RepeatingDirection.h"

std::optional<MenuCommand> RepeatingDirection::update(std::optional<MenuCommand> held, float deltaTime)
{
    if (held != direction) {
        direction = held;
        heldFor = 0.0f;
        repeats = 0;
        return held;
    }
    if (!held) {
        return std::nullopt;
    }
    heldFor += deltaTime;
    // Held 0.65 s: 1 + int(0.25 / 0.12) = 3 due, yet one move is returned; the next comes at 0.76
    // s.
    const int due = heldFor < firstRepeat ? 0 : 1 + static_cast<int>((heldFor - firstRepeat) / repeatInterval);
    if (due <= repeats) {
        return std::nullopt;
    }
    repeats = due;  // those a long frame spanned are dropped
    return direction;
}
