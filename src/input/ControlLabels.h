#pragma once

#include "input/Control.h"

#include <optional>
#include <string>

// Keys and pad controls as the player reads them, in the language in use: "Space" is "Leertaste" in
// German. Letters, digits and function keys read the same in every language.

std::string shownKeyLabel(int key);
// "None" for no control.
std::string shownPadLabel(std::optional<Control> control);
