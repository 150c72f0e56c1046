/*
 * Places the mappings file beside the resolved settings file, or in assets/ if resolving that
 * fails.
 */
#include "input/GamepadMappings.h"

std::filesystem::path gamepadMappingsFile()
{
    std::error_code error;
    const std::filesystem::path settings = std::filesystem::canonical("assets/settings.ini", error);
    return (error ? std::filesystem::path("assets") : settings.parent_path()) / "gamecontrollerdb.txt";
}
