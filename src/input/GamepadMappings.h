#pragma once

#include <filesystem>

// The player's own gamepad mappings, in the format of SDL's gamecontrollerdb.txt, for pads GLFW's
// built-in mappings do not know or map otherwise.

// "gamecontrollerdb.txt" beside the settings file "assets/settings.ini", its links followed: in the
// user's settings directory when the game runs installed, in assets/ when it runs from the
// repository.
std::filesystem::path gamepadMappingsFile();

// Adds the mappings in `file` to GLFW's, once GLFW is initialised. No file adds nothing, silently; a
// file that cannot be read, or lines GLFW turns away, give one line (GLFW keeps the lines it takes).
void addGamepadMappings(const std::filesystem::path& file);
