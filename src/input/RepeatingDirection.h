#pragma once

#include "input/MenuCommand.h"

#include <optional>

// A direction held on the gamepad as the menu hears it: a move as it goes down, then, held on, the
// same move again after `firstRepeat` and every `repeatInterval` from there, as menus do.
class RepeatingDirection {
public:
    // `held`: the direction held now (Up, Down, Left or Right; none when let go), `deltaTime`
    // seconds after the last update. Returns the move this brings: a direction newly held, or one
    // due again. At most one a call: a long frame moves once, not by every repeat it spans.
    std::optional<MenuCommand> update(std::optional<MenuCommand> held, float deltaTime);

    static constexpr float firstRepeat = 0.4f;      // seconds held before the first repeat
    static constexpr float repeatInterval = 0.12f;  // seconds between the repeats after it

private:
    std::optional<MenuCommand> direction;  // as held at the last update
    float heldFor = 0.0f;                  // seconds since it went down
    int repeats = 0;                       // given since it went down
};
