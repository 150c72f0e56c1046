#include "input/GamepadMappings.h"

#include "save/RegularFile.h"

#include "platform/Glfw.h"

#include <iostream>

namespace {

constexpr size_t largestMappingsFile = 16 * 1024 * 1024;  // bytes; SDL's whole database is about 400 KiB

int turnedAway = 0;  // lines GLFW reported while adding the current file

void countTurnedAway(int code, const char* /*description*/)
{
    if (code == GLFW_INVALID_VALUE) {
        ++turnedAway;
    }
}

} // namespace

void addGamepadMappings(const std::filesystem::path& file)
{
    const RegularFile mappings = readRegularFile(file, largestMappingsFile);
    if (mappings.found == RegularFile::Found::Absent) {
        return;
    }
    if (!mappings.wasRead()) {
        std::cout << "ERROR: Failed to read the gamepad mappings in '" << file.string()
                  << "': not a readable file of at most 16 MiB" << std::endl;
        return;
    }
    // GLFW skips a line it cannot take, tells it through the error callback and still reports
    // success: the lines are counted here instead of printed one by one.
    turnedAway = 0;
    const GLFWerrorfun previous = glfwSetErrorCallback(countTurnedAway);
    const bool added = glfwUpdateGamepadMappings(mappings.bytes.c_str()) == GLFW_TRUE;
    glfwSetErrorCallback(previous);
    if (!added || turnedAway > 0) {
        std::cout << "ERROR: GLFW turned away " << (added ? std::to_string(turnedAway) + " line(s)" : "all")
                  << " of the gamepad mappings in '" << file.string() << "'" << std::endl;
    }
}
