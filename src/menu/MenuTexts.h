#pragma once

#include "input/KeyBindings.h"

#include <array>
#include <string>
#include <vector>

// A line of the help card: what to do, and the controls that do it.
struct HelpLine {
    std::string what;  // "Swim"
    std::string how;   // "W A S D / Left stick"
};

// A line of the best times: "3rd", "61.2 s", "2026-12-31 21:05".
struct BestTimeLine {
    std::string place;
    std::string time;
    std::string moment;
};

// What the pages show beside their items, made when it changes (the bindings, the pad plugged in or
// pulled out, a new win) and not while drawing: the menu draws without allocating.
struct MenuTexts {
    std::array<std::string, choosableActionCount> keyLabels;  // by action: "W"
    std::array<std::string, choosableActionCount> padLabels;  // by action: "A"; empty for none
    std::array<HelpLine, 5> help;                             // swim, turn, boost, menu, quit
    std::vector<BestTimeLine> bestTimes;                      // fastest first, at most ten
    std::string bestTimesNote;  // instead of the table: none yet, or the file could not be read
};
