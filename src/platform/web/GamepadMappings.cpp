#include "input/GamepadMappings.h"

void addGamepadMappings(const std::filesystem::path& /*file*/)
{
    // The browser lays every pad it knows out in its standard layout itself: there are no mappings
    // to add.
}
