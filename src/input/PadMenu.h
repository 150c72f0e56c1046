#pragma once

#include "input/Control.h"
#include "input/MenuCommand.h"

// The in-game menu as the gamepad sees it (Gamepad::setMenu): while it is open the pad navigates it,
// and while it waits for a control to bind the pad's next button or trigger is given to it alone.
class PadMenu {
public:
    virtual ~PadMenu() = default;
    virtual bool open() const = 0;                 // the menu is showing: the pad navigates it
    virtual bool capturing() const = 0;            // it waits for a control to bind
    virtual void command(MenuCommand command) = 0;
    virtual void captured(Control control) = 0;    // the pad control pressed while capturing
};
