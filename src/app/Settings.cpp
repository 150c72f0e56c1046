#include "app/Settings.h"

#include <INIReader.h>

#include <iostream>

Settings settings;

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
}
