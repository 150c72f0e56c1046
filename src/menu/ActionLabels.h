#pragma once

#include "input/KeyBindings.h"

// What an action is called where the player reads it, in the language in use: "Swim forward",
// "Play again".
const char* actionLabelOf(Action action);
