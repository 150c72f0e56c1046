#include "platform/PlayerFiles.h"

std::string settingsFile()
{
    // Relative, so it depends on the working directory.
    return "assets/settings.ini";
}

void keepSavedFiles()
{
}
