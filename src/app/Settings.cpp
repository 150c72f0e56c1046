#include "app/Settings.h"

#include "language/Languages.h"

#include <INIReader.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

Settings settings;

namespace {

// The text the file gives for a key, none when it gives none. A key given twice holds both
// values, one per line; like the other numbers, the first counts.
std::optional<std::string> givenText(const INIReader& reader, const std::string& section, const std::string& key)
{
    if (!reader.HasValue(section, key)) {
        return std::nullopt;
    }
    const std::string all = reader.Get(section, key, "");
    return all.substr(0, all.find('\n'));
}

void reportBadValue(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& fallback)
{
    std::cout << "ERROR: Bad value '" << text << "' for [" << section << "] " << key << ". Using " << fallback
              << " instead." << std::endl;
}

// A number from `lowest` to `highest`, all of the text. Anything else that is given gets one line
// and the default: a level of sound out of range would be silence or distortion, a turn or a
// distance out of range a fish the player cannot steer or see, and none of it could the player
// account for.
float readNumber(const INIReader& reader, const std::string& section, const std::string& key, float fallback,
                 double lowest, double highest)
{
    const std::optional<std::string> text = givenText(reader, section, key);
    if (!text) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !(value >= lowest && value <= highest)) {
        std::ostringstream shown;
        shown << fallback;
        reportBadValue(*text, section, key, shown.str());
        return fallback;
    }
    return static_cast<float>(value);
}

// One of the words inih takes for a boolean, in any case; any other that is given gets one line
// and the default.
bool readBoolean(const INIReader& reader, const std::string& section, const std::string& key, bool fallback)
{
    const std::optional<std::string> text = givenText(reader, section, key);
    if (!text) {
        return fallback;
    }
    std::string word = *text;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
        return true;
    }
    if (word == "false" || word == "no" || word == "off" || word == "0") {
        return false;
    }
    reportBadValue(*text, section, key, fallback ? "true" : "false");
    return fallback;
}

// A whole number from 0 to `highest`, all of the text; anything else that is given gets one line and
// the default.
int readCount(const INIReader& reader, const std::string& section, const std::string& key, int fallback, long highest)
{
    const std::optional<std::string> text = givenText(reader, section, key);
    if (!text) {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (text->empty() || *end != '\0' || value < 0 || value > highest) {
        reportBadValue(*text, section, key, std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(value);
}

void readQuality(const INIReader& reader)
{
    const Settings defaults;
    settings.quality = defaults.quality;
    settings.qualityChosen = false;
    const std::optional<std::string> text = givenText(reader, "graphics", "quality");
    if (!text) {
        return;
    }
    const std::optional<GraphicsQuality> quality = qualityNamed(*text);
    if (!quality) {
        reportBadValue(*text, "graphics", "quality", qualityName(settings.quality));
        return;
    }
    settings.quality = *quality;
    settings.qualityChosen = true;
}

void readLanguage(const INIReader& reader)
{
    const std::string language = reader.Get("game", "language", "");
    if (language.empty() || shippedLanguageIndex(language)) {
        settings.language = language;
        return;
    }
    reportBadValue(language, "game", "language", "the system's language");
    settings.language.clear();
}

} // namespace

void loadSettings(const std::string& path)
{
    const Settings defaults;
    settings.file = path;
    const INIReader reader(path);
    if (reader.ParseError() < 0) {
        std::cout << "ERROR: Failed to load '" << path << "'. Using default values instead." << std::endl;
    }
    settings.width = static_cast<int>(reader.GetInteger("window", "width", defaults.width));
    settings.height = static_cast<int>(reader.GetInteger("window", "height", defaults.height));
    settings.refreshRate = static_cast<int>(reader.GetInteger("window", "refresh_rate", defaults.refreshRate));
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    settings.title = reader.Get("window", "title", defaults.title);
    settings.resizable = readBoolean(reader, "window", "resizable", defaults.resizable);
    // Unless the file asks, the swap interval is the driver's.
    settings.vsync = reader.HasValue("window", "vsync") ? std::optional(readBoolean(reader, "window", "vsync", false))
                                                        : std::nullopt;
    settings.maxFps = readCount(reader, "window", "max_fps", defaults.maxFps, maxFrameRateCap);
    settings.brightness = static_cast<float>(reader.GetReal("shader", "brightness", defaults.brightness));
    settings.celLevels = static_cast<float>(reader.GetReal("shader", "cel_levels", defaults.celLevels));
    settings.fov = static_cast<float>(reader.GetReal("camera", "fov", defaults.fov));
    settings.near = static_cast<float>(reader.GetReal("camera", "near", defaults.near));
    settings.far = static_cast<float>(reader.GetReal("camera", "far", defaults.far));
    settings.showBestRun = reader.GetBoolean("game", "ghost", defaults.showBestRun);
    settings.volume = readNumber(reader, "audio", "volume", defaults.volume, 0.0, 1.0);
    settings.ambience = readNumber(reader, "audio", "ambience", defaults.ambience, 0.0, 1.0);
    settings.keys = KeyBindings::read(path);
    settings.deadZone = readNumber(reader, "gamepad", "dead_zone", defaults.deadZone, 0.0, 1.0);
    settings.showHints = readBoolean(reader, "game", "hints", defaults.showHints);
    settings.mouseSensitivity = readNumber(reader, "game", "mouse_sensitivity", defaults.mouseSensitivity, 0.1, 5.0);
    settings.invertVertical = readBoolean(reader, "game", "invert_vertical", defaults.invertVertical);
    settings.cameraDistance = readNumber(reader, "camera", "distance", defaults.cameraDistance, 5.0, 50.0);
    settings.muted = readBoolean(reader, "audio", "mute", defaults.muted);
    settings.bloom = readBoolean(reader, "display", "bloom", defaults.bloom);
    settings.celShading = readBoolean(reader, "display", "cel_shading", defaults.celShading);
    settings.hudShown = readBoolean(reader, "display", "hud", defaults.hudShown);
    settings.frameRateShown = readBoolean(reader, "display", "frame_rate", defaults.frameRateShown);
    settings.pad = PadBindings::read(path);
    readQuality(reader);
    readLanguage(reader);
}
