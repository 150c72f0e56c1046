#include "menu/MenuOption.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// In the order of GraphicsQuality.
constexpr const char* qualityChoices[] = {"Full", "Balanced", "Fast"};
// In the order of frameCaps.
constexpr const char* frameCapChoices[] = {"None", "30 fps", "60 fps", "120 fps", "144 fps"};

constexpr std::array<MenuOptionInfo, menuOptionCount> options = {{
    {"Volume", false, 0.0f, 1.0f, 0.1f, 100.0f, "%.0f %%", "audio", "volume"},
    {"Ambience", false, 0.0f, 1.0f, 0.1f, 100.0f, "%.0f %%", "audio", "ambience"},
    {"Mute", true, 0, 1, 1, 1, "", "audio", "mute"},
    {"Ghost of the best run", true, 0, 1, 1, 1, "", "game", "ghost"},
    {"Hints", true, 0, 1, 1, 1, "", "game", "hints"},
    {"Mouse sensitivity", false, 0.1f, 5.0f, 0.1f, 1.0f, "%.1f", "game", "mouse_sensitivity"},
    {"Invert vertical", true, 0, 1, 1, 1, "", "game", "invert_vertical"},
    {"Camera distance", false, 5.0f, 50.0f, 5.0f, 1.0f, "%.0f", "camera", "distance"},
    {"Bloom", true, 0, 1, 1, 1, "", "display", "bloom"},
    {"Cel shading", true, 0, 1, 1, 1, "", "display", "cel_shading"},
    {"Cel shading levels", false, 2.0f, 10.0f, 1.0f, 1.0f, "%.0f", "shader", "cel_levels"},
    {"Head-up display", true, 0, 1, 1, 1, "", "display", "hud"},
    {"Frame rate", true, 0, 1, 1, 1, "", "display", "frame_rate"},
    {"Quality", false, 0, 2, 1, 1, "", "graphics", "quality", qualityChoices},
    {"Full screen", true, 0, 1, 1, 1, "", "window", "fullscreen"},
    {"Resizable window", true, 0, 1, 1, 1, "", "window", "resizable"},
    {"V-Sync", true, 0, 1, 1, 1, "", "window", "vsync"},
    {"Frame cap", false, 0, 4, 1, 1, "", "window", "max_fps", frameCapChoices},
}};

} // namespace

const MenuOptionInfo& infoOf(MenuOption option)
{
    return options[static_cast<std::size_t>(option)];
}

float snappedValue(MenuOption option, float value)
{
    const MenuOptionInfo& info = infoOf(option);
    const double steps = std::round((value - info.lowest) / info.step);
    // Whole steps from the lowest value, rounded to the steps' decimals: 0.8 less three steps of 0.1
    // is 0.5 and shows as such in the settings file, not 0.49999997.
    const double stepped = std::round((info.lowest + steps * info.step) * 1000.0) / 1000.0;
    return std::clamp(static_cast<float>(stepped), info.lowest, info.highest);
}

float steppedValue(MenuOption option, float value, int steps)
{
    const MenuOptionInfo& info = infoOf(option);
    // Counted from the nearest whole step on the side moved to: a value between steps (a camera
    // distance the wheel set) takes one step to the next whole one, not two.
    const double onSteps = (value - info.lowest) / info.step;
    const double from = steps > 0 ? std::floor(onSteps + 1.0e-4) : std::ceil(onSteps - 1.0e-4);
    return snappedValue(option, static_cast<float>(info.lowest + (from + steps) * info.step));
}
