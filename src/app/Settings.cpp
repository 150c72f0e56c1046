#include "app/Settings.h"

#include <INIReader.h>

#include <cstdlib>
#include <iostream>

Settings settings;

namespace {

// A number from 0 to 1. Anything else that is given gets one line and the default: a level of
// sound out of range would be silence or distortion the player cannot account for.
float readShare(const INIReader& reader, const std::string& section, const std::string& key, float fallback)
{
    if (!reader.HasValue(section, key)) {
        return fallback;
    }
    // A key given twice holds both values, one per line; like the other numbers, the first counts.
    const std::string all = reader.Get(section, key, "");
    const std::string text = all.substr(0, all.find('\n'));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0.0 && value <= 1.0)) {
        std::cout << "ERROR: Bad value '" << text << "' for [" << section << "] " << key << ". Using " << fallback
                  << " instead." << std::endl;
        return fallback;
    }
    return static_cast<float>(value);
}

} // namespace

void loadSettings(const std::string& path)
{
    const Settings defaults;
    const INIReader reader(path);
    if (reader.ParseError() < 0) {
        std::cout << "ERROR: Failed to load '" << path << "'. Using default values instead." << std::endl;
    }
    settings.width = static_cast<int>(reader.GetInteger("window", "width", defaults.width));
    settings.height = static_cast<int>(reader.GetInteger("window", "height", defaults.height));
    settings.refreshRate = static_cast<int>(reader.GetInteger("window", "refresh_rate", defaults.refreshRate));
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    settings.title = reader.Get("window", "title", defaults.title);
    settings.brightness = static_cast<float>(reader.GetReal("shader", "brightness", defaults.brightness));
    settings.celLevels = static_cast<float>(reader.GetReal("shader", "cel_levels", defaults.celLevels));
    settings.fov = static_cast<float>(reader.GetReal("camera", "fov", defaults.fov));
    settings.near = static_cast<float>(reader.GetReal("camera", "near", defaults.near));
    settings.far = static_cast<float>(reader.GetReal("camera", "far", defaults.far));
    settings.showBestRun = reader.GetBoolean("game", "ghost", defaults.showBestRun);
    settings.volume = readShare(reader, "audio", "volume", defaults.volume);
    settings.ambience = readShare(reader, "audio", "ambience", defaults.ambience);
    settings.keys = KeyBindings::read(path);
    settings.deadZone = readShare(reader, "gamepad", "dead_zone", defaults.deadZone);
    settings.pad = PadBindings::read(path);
}
