#pragma once

#include "input/KeyBindings.h"
#include "input/PadBindings.h"
#include "render/GraphicsQuality.h"

#include <optional>

#include <string>

// Everything the player can tune, read once from "assets/settings.ini" before the window opens.
struct Settings {
    std::string file;              // the settings file read, which the menu writes its changes to; none: keep nothing
    int width = 800;               // window width, pixels
    int height = 800;              // window height, pixels
    int refreshRate = 60;          // full-screen refresh rate, Hz
    bool fullscreen = false;       // full screen on the primary monitor, captured cursor
    std::string title = "Brine Dart";
    bool resizable = false;        // the player may resize and maximise the window
    std::optional<bool> vsync;     // frames wait for the screen's refresh; none given: the driver's own way
    int maxFps = 0;                // frames a second at most, the loop sleeping between; 0: no cap
    float brightness = 1.0f;       // "brightness_factor" of the lit shaders
    float celLevels = 5.0f;        // number of cel-shading bands (a float for the shaders)
    float fov = 60.0f;             // vertical field of view, degrees
    float near = 0.1f;             // near clipping distance, world units
    float far = 10000.0f;          // far clipping distance, world units
    float volume = 0.8f;           // level of every sound, 0 (silent) to 1
    float ambience = 0.5f;         // the ambience's share of that level, 0 to 1
    bool showBestRun = true;       // [game] ghost: the best run's fish shown at start (G shows and hides it)
    KeyBindings keys;              // the key of each action
    float deadZone = 0.2f;         // how far a gamepad's stick leans, of full tilt, before it counts
    PadBindings pad;               // the gamepad control of each action
    bool showHints = true;         // [game] hints: the first start's help card
    std::string language;          // [game] language: a shipped catalogue's name ("de"); empty for the system's
    float mouseSensitivity = 1.0f; // the fish's turn per cursor unit, a multiple of the usual, 0.1 to 5
    bool invertVertical = false;   // moving the mouse or the right stick down turns the fish up
    float cameraDistance = 10.0f;  // the camera's distance behind the fish at start, world units, 5 to 50
    bool muted = false;            // [audio] mute: the game starts silent (M brings the sound)
    bool bloom = true;             // the bloom glow at start (F6 switches it)
    bool celShading = true;        // cel shading at start (F4 switches it)
    bool hudShown = true;          // the head-up display at start (F5 hides and shows it)
    bool frameRateShown = true;    // the frame-rate line in the head-up display
    GraphicsQuality quality = GraphicsQuality::Full;  // [graphics] quality: what the picture costs
    bool qualityChosen = false;    // the file names a quality, so the player has chosen one
};

// The highest frame cap [window] max_fps takes, frames a second.
inline constexpr int maxFrameRateCap = 1000;

// The process-wide settings; written only by loadSettings.
extern Settings settings;

// Fills `settings` from the INI file at `path`; a missing file keeps the defaults and prints one line.
void loadSettings(const std::string& path);
