#pragma once

#include "input/ActionMap.h"
#include "menu/MenuOption.h"

#include <string>

enum class MenuSound { Tick, Click };  // moving to another item; choosing one

// What the menu acts on: the game, its settings and its controls.
class MenuHost {
public:
    virtual ~MenuHost() = default;

    virtual void resume() = 0;
    virtual void newGame() = 0;
    virtual void quit() = 0;
    // The option's value now; a switch is 0 (off) or 1 (on).
    virtual float value(MenuOption option) const = 0;
    // The option takes `value` at once and keeps it in the settings file.
    virtual void setValue(MenuOption option, float value) = 0;
    // `control` becomes `action`'s; returns what the player is told of it ("W is now Swim back's").
    virtual std::string bind(Action action, Control control) = 0;
    // Every key and pad button back to its default; returns what the player is told.
    virtual std::string resetControls() = 0;
    virtual void play(MenuSound sound) = 0;
};
