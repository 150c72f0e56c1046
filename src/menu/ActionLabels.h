#pragma once

#include "input/KeyBindings.h"

// What an action is called where the player reads it: "Swim forward", "Play again".
const char* actionLabelOf(Action action);
