#pragma once

#include "input/ActionMap.h"
#include "input/MenuCommand.h"

// The menu as the gamepad drives it.
class PadMenu {
public:
    virtual ~PadMenu() = default;
    virtual bool open() const = 0;                 // the menu is showing: the pad navigates it
    virtual bool capturing() const = 0;            // it waits for a control to bind
    virtual void command(MenuCommand command) = 0;
    virtual void captured(Control control) = 0;    // the pad control pressed while capturing
};
