#pragma once

#include <cstddef>

// A setting the menu's Options pages change while the game runs.
enum class MenuOption {
    Volume,
    Ambience,
    Mute,
    BestRun,
    Hints,
    MouseSensitivity,
    InvertVertical,
    CameraDistance,
    Bloom,
    CelShading,
    CelLevels,
    Hud,
    FrameRate,
    Quality,
    FullScreen,
    ResizableWindow,
    Vsync,
    FrameCap,
    Language,
};

inline constexpr std::size_t menuOptionCount = 19;

// How an option is shown and changed, and where the settings file keeps it.
struct MenuOptionInfo {
    const char* label;    // in English; shown translated, as are the choices' names
    bool toggle;          // on or off; otherwise a value from `lowest` to `highest` in steps
    float lowest = 0.0f;
    float highest = 1.0f;
    float step = 1.0f;
    float shownScale = 1.0f;   // the value as shown is the value times this ("80 %" for 0.8)
    const char* format = "";   // printf format of the value as shown
    const char* section = "";  // of the settings file
    const char* key = "";
    const char* const* choices = nullptr;  // for one of a few: the names of the values 0, 1, 2 ...
};

const MenuOptionInfo& infoOf(MenuOption option);

// `value` moved `steps` steps (negative: down) and kept within the option's range, on a whole step;
// from between two steps, the first step goes to the nearer whole one on that side.
float steppedValue(MenuOption option, float value, int steps);
// `value` (from the pointer's drag) on the nearest whole step within the range.
float snappedValue(MenuOption option, float value);
