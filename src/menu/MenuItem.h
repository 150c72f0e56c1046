#pragma once

#include "input/KeyBindings.h"
#include "menu/MenuOption.h"

// The menu's pages: the main one, which pausing opens, and those its items lead to.
enum class MenuPage { Main, Options, Sound, Game, Display, Controls, BestTimes, Help };

// What an item of the main page or the Controls page does when chosen.
enum class MenuDeed { Resume, NewGame, Quit, ResetControls };

// One line of a page that the player can move to and choose.
struct MenuItem {
    enum class Kind {
        Page,     // opens `page`
        Deed,     // does `deed`
        Option,   // shows and changes `option`
        Binding,  // shows the controls of `action`; chosen, takes a new one
        Back,     // back to the page before
    };
    Kind kind;
    const char* label;
    MenuPage page = MenuPage::Main;
    MenuDeed deed = MenuDeed::Resume;
    MenuOption option = MenuOption::Volume;
    Action action = Action::Forward;
};
