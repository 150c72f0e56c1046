// libFuzzer target over the settings loader: each input becomes the bytes of a settings file, which
// loadSettings reads from disk exactly as the game does at start-up. Besides the sanitizers' own
// findings, an input fails when it breaks one of the loader's promises:
// - a file that exists is reported only for the values it gives that are checked (the sound levels,
//   the dead zone, the keys, the switches and numbers that report bad values): every line names a key
//   the file spells;
// - every field is written on every load, so the result depends on the file alone;
// - a key whose name the file does not contain keeps its default.
#include "app/Settings.h"

#include "fuzz/FuzzTarget.h"
#include "support/StdoutCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

const std::string& inputPath()
{
    static const std::string path = scratchPath("brine-settings-fuzz").string();
    return path;
}

std::string loadFrom(std::string_view bytes)
{
    std::ofstream(inputPath(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    StdoutCapture capture;
    loadSettings(inputPath());
    return capture.text();
}

// Bit for bit, so that a NaN read from the file equals itself.
bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameSettings(const Settings& a, const Settings& b)
{
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate
        && a.fullscreen == b.fullscreen && a.title == b.title && sameFloat(a.brightness, b.brightness)
        && sameFloat(a.celLevels, b.celLevels) && sameFloat(a.fov, b.fov) && sameFloat(a.near, b.near)
        && sameFloat(a.far, b.far) && sameFloat(a.volume, b.volume) && sameFloat(a.ambience, b.ambience)
        && a.showBestRun == b.showBestRun && a.keys == b.keys && a.showHints == b.showHints
        && sameFloat(a.mouseSensitivity, b.mouseSensitivity) && a.invertVertical == b.invertVertical
        && sameFloat(a.cameraDistance, b.cameraDistance) && a.muted == b.muted && a.bloom == b.bloom
        && a.celShading == b.celShading && a.hudShown == b.hudShown && a.frameRateShown == b.frameRateShown
        && a.pad == b.pad && a.resizable == b.resizable && a.vsync == b.vsync && a.maxFps == b.maxFps
        && a.quality == b.quality && a.qualityChosen == b.qualityChosen;
}

// Values no file would give, left in the record before a load to show which fields it skipped.
Settings leftovers()
{
    Settings stale;
    stale.width = -12345;
    stale.height = -23456;
    stale.refreshRate = -34567;
    stale.fullscreen = true;
    stale.title = "left over from before";
    stale.brightness = -1.5f;
    stale.celLevels = -2.5f;
    stale.fov = -3.5f;
    stale.near = -4.5f;
    stale.far = -5.5f;
    stale.volume = -6.5f;
    stale.ambience = -7.5f;
    stale.showBestRun = false;
    stale.showHints = false;
    stale.mouseSensitivity = -8.5f;
    stale.invertVertical = true;
    stale.cameraDistance = -9.5f;
    stale.muted = true;
    stale.bloom = false;
    stale.celShading = false;
    stale.hudShown = false;
    stale.frameRateShown = false;
    stale.resizable = true;
    stale.vsync = true;
    stale.maxFps = -10;
    stale.quality = GraphicsQuality::Fast;
    stale.qualityChosen = true;
    const std::filesystem::path swapped = scratchPath("brine-settings-fuzz-swapped-keys");
    std::ofstream(swapped) << "[keys]\nforward = S\nback = W\n";
    stale.keys = KeyBindings::read(swapped.string());
    std::filesystem::remove(swapped);
    stale.pad.set(Action::Boost, std::nullopt);
    return stale;
}

// Key names match without regard to case, and inih knows no escapes: a key can only be set by a
// file that spells its name.
bool mentions(const std::string& lowerText, const char* key)
{
    return lowerText.find(key) != std::string::npos;
}

void requireDefaultsForUnmentionedKeys(std::string_view bytes, const Settings& loaded)
{
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Settings defaults;
    require(mentions(lower, "width") || loaded.width == defaults.width, "width without a width key");
    require(mentions(lower, "height") || loaded.height == defaults.height, "height without a height key");
    require(mentions(lower, "refresh_rate") || loaded.refreshRate == defaults.refreshRate,
            "refresh rate without a refresh_rate key");
    require(mentions(lower, "fullscreen") || loaded.fullscreen == defaults.fullscreen,
            "full screen without a fullscreen key");
    require(mentions(lower, "title") || loaded.title == defaults.title, "title without a title key");
    require(mentions(lower, "brightness") || sameFloat(loaded.brightness, defaults.brightness),
            "brightness without a brightness key");
    require(mentions(lower, "cel_levels") || sameFloat(loaded.celLevels, defaults.celLevels),
            "cel levels without a cel_levels key");
    require(mentions(lower, "fov") || sameFloat(loaded.fov, defaults.fov), "field of view without a fov key");
    require(mentions(lower, "near") || sameFloat(loaded.near, defaults.near), "near without a near key");
    require(mentions(lower, "far") || sameFloat(loaded.far, defaults.far), "far without a far key");
    require(mentions(lower, "volume") || sameFloat(loaded.volume, defaults.volume), "volume without a volume key");
    require(mentions(lower, "ambience") || sameFloat(loaded.ambience, defaults.ambience),
            "ambience without an ambience key");
    require(mentions(lower, "ghost") || loaded.showBestRun == defaults.showBestRun, "ghost without a ghost key");
    require(mentions(lower, "[keys]") || loaded.keys == defaults.keys, "keys without a [keys] section");
    require(mentions(lower, "hints") || loaded.showHints == defaults.showHints, "hints without a hints key");
    require(mentions(lower, "mouse_sensitivity") || sameFloat(loaded.mouseSensitivity, defaults.mouseSensitivity),
            "mouse sensitivity without a mouse_sensitivity key");
    require(mentions(lower, "invert_vertical") || loaded.invertVertical == defaults.invertVertical,
            "inverted vertical without an invert_vertical key");
    require(mentions(lower, "distance") || sameFloat(loaded.cameraDistance, defaults.cameraDistance),
            "camera distance without a distance key");
    require(mentions(lower, "mute") || loaded.muted == defaults.muted, "muted without a mute key");
    require(mentions(lower, "bloom") || loaded.bloom == defaults.bloom, "bloom without a bloom key");
    require(mentions(lower, "cel_shading") || loaded.celShading == defaults.celShading,
            "cel shading without a cel_shading key");
    require(mentions(lower, "hud") || loaded.hudShown == defaults.hudShown, "HUD without a hud key");
    require(mentions(lower, "frame_rate") || loaded.frameRateShown == defaults.frameRateShown,
            "frame rate without a frame_rate key");
    require(mentions(lower, "resizable") || loaded.resizable == defaults.resizable,
            "resizable without a resizable key");
    require(mentions(lower, "vsync") || loaded.vsync == defaults.vsync, "vsync without a vsync key");
    require(mentions(lower, "max_fps") || loaded.maxFps == defaults.maxFps, "frame cap without a max_fps key");
    require(loaded.maxFps >= 0 && loaded.maxFps <= maxFrameRateCap, "frame cap out of its range");
    require(mentions(lower, "quality") || (loaded.quality == defaults.quality && !loaded.qualityChosen),
            "quality without a quality key");
}

// Each line a loaded file gives names a checked entry the file spells: "... for [audio] volume.
// Using ...", "ERROR: [keys] forward = ..." or "ERROR: [gamepad] boost = ...".
void requireLinesOnlyForGivenEntries(std::string_view bytes, const std::string& output)
{
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::istringstream lines(output);
    const std::string keysLine = "ERROR: [keys] ";
    const std::string padLine = "ERROR: [gamepad] ";
    for (std::string line; std::getline(lines, line);) {
        // The value in a line may hold anything, a section's name too: the entry is found from the
        // line's fixed parts.
        size_t start = 0;
        if (line.rfind(keysLine, 0) == 0) {
            start = keysLine.size();
        } else if (line.rfind(padLine, 0) == 0) {
            start = padLine.size();
        } else {
            const size_t given = line.rfind(" for [");
            require(given != std::string::npos, "a line names its entry");
            start = line.find("] ", given) + 2;
        }
        const std::string entry = line.substr(start, line.find_first_of(" .", start) - start);
        require(!entry.empty() && mentions(lower, entry.c_str()), "a line names an entry the file spells");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    settings = Settings{};
    requireLinesOnlyForGivenEntries(bytes, loadFrom(bytes));
    const Settings fromDefaults = settings;

    settings = leftovers();
    loadFrom(bytes);
    require(sameSettings(settings, fromDefaults), "every field is written on every load");

    requireDefaultsForUnmentionedKeys(bytes, fromDefaults);
    return 0;
}
