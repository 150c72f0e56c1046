#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names of the keys a player can give an action in the settings: GLFW's own key names without
// "GLFW_KEY_" ("W", "UP", "SPACE", "KP_8", "F1", "LEFT_SHIFT"), which name the keys by where they
// sit on a US keyboard, whatever the layout prints on them.

// The GLFW key code of `name`, in any letter case; none for a name that is no key.
std::optional<int> keyCodeOf(std::string_view name);
// The name of the GLFW key `code`, in capitals; "?" for a code that has none.
std::string keyNameOf(int code);
// The key `code` as the game shows it to the player: its name in words with capitals, the keypad
// spelt out ("Enter", "Left Shift", "Keypad Enter", "F5", "R").
std::string keyLabelOf(int code);
