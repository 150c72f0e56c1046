#include "menu/MenuOption.h"

#include "language/Languages.h"
#include "language/Translation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// In the order of GraphicsQuality.
// TRANSLATORS: the picture's quality, the menu's Display page: full, balanced or fast (cheapest).
constexpr const char* qualityChoices[] = {N_("Full"), N_("Balanced"), N_("Fast")};
// In the order of frameCaps.
constexpr const char* frameCapChoices[] = {N_("None"), "30 fps", "60 fps", "120 fps", "144 fps"};

// The system's language, then the shipped ones by their own names, which no catalogue translates.
constexpr auto languageChoices = [] {
    // TRANSLATORS: the Language option's choice of the system's language.
    std::array<const char*, shippedLanguageTable.size() + 1> names{N_("System")};
    for (std::size_t i = 0; i < shippedLanguageTable.size(); ++i) {
        names[i + 1] = shippedLanguageTable[i].ownName;
    }
    return names;
}();

constexpr std::array<MenuOptionInfo, menuOptionCount> options = {{
    {N_("Volume"), false, 0.0f, 1.0f, 0.1f, 100.0f, "%.0f %%", "audio", "volume"},
    {N_("Ambience"), false, 0.0f, 1.0f, 0.1f, 100.0f, "%.0f %%", "audio", "ambience"},
    {N_("Mute"), true, 0, 1, 1, 1, "", "audio", "mute"},
    {N_("Ghost of the best run"), true, 0, 1, 1, 1, "", "game", "ghost"},
    {N_("Hints"), true, 0, 1, 1, 1, "", "game", "hints"},
    {N_("Mouse sensitivity"), false, 0.1f, 5.0f, 0.1f, 1.0f, "%.1f", "game", "mouse_sensitivity"},
    {N_("Invert vertical"), true, 0, 1, 1, 1, "", "game", "invert_vertical"},
    {N_("Camera distance"), false, 5.0f, 50.0f, 5.0f, 1.0f, "%.0f", "camera", "distance"},
    {N_("Bloom"), true, 0, 1, 1, 1, "", "display", "bloom"},
    {N_("Cel shading"), true, 0, 1, 1, 1, "", "display", "cel_shading"},
    {N_("Cel shading levels"), false, 2.0f, 10.0f, 1.0f, 1.0f, "%.0f", "shader", "cel_levels"},
    {N_("Head-up display"), true, 0, 1, 1, 1, "", "display", "hud"},
    {N_("Frame rate"), true, 0, 1, 1, 1, "", "display", "frame_rate"},
    {N_("Quality"), false, 0, 2, 1, 1, "", "graphics", "quality", qualityChoices},
    {N_("Full screen"), true, 0, 1, 1, 1, "", "window", "fullscreen"},
    {N_("Resizable window"), true, 0, 1, 1, 1, "", "window", "resizable"},
    {N_("V-Sync"), true, 0, 1, 1, 1, "", "window", "vsync"},
    {N_("Frame cap"), false, 0, 4, 1, 1, "", "window", "max_fps", frameCapChoices},
    {N_("Language"), false, 0, static_cast<float>(shippedLanguageTable.size()), 1, 1, "", "game", "language", languageChoices.data()},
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
