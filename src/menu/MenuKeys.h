#pragma once

#include "input/KeyBindings.h"
#include "input/MenuCommand.h"


#include <bitset>
#include <optional>

class Menu;

// The keyboard in the open menu. Up and Down (and the keys that swim forward and back) move, Left
// and Right (and the keys that swim sideways) change a value, Enter and Space choose, Backspace
// goes back; while a Controls line waits, the next key is its new one. The menu acts as its keys go
// down, and repeats a direction while one is held. A key the menu took is the menu's until it goes
// up: it reaches neither the game's controls going down nor going up, so Enter that resumes does
// not also play again. Escape, the pause key and the menu's other keys go to the controls as ever.
class MenuKeys {
public:
    // A key event, as the key callback gets it; true when the menu took it.
    bool handle(Menu& menu, const KeyBindings& bindings, int key, int action);

    static std::optional<MenuCommand> commandOf(int key, const KeyBindings& bindings);

    static constexpr int keyCount = 349;  // GLFW's key codes run from 0 to GLFW_KEY_LAST

private:
    std::bitset<keyCount> taken;  // keys down that the menu took
};
