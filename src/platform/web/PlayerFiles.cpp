#include "platform/PlayerFiles.h"

#include "save/SavedFile.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

std::string settingsFile()
{
    // Beside the best time and the best run, in the folder the page keeps in the browser's storage.
    const std::filesystem::path kept = SavedFile::userFile("settings.ini", std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code error;
    if (!std::filesystem::exists(kept, error)) {
        std::filesystem::create_directories(kept.parent_path(), error);
        std::filesystem::copy_file("assets/settings.ini", kept, error);
        if (error) {
            std::cout << "ERROR: Failed to keep the settings in '" << kept.string() << "': " << error.message()
                      << std::endl;
            return "assets/settings.ini";
        }
    }
    return kept.string();
}

void keepSavedFiles()
{
    // The page writes the folder to the browser's storage (web/pre.js); without the page, nothing.
    EM_ASM({
        if (Module.keepSaves) {
            Module.keepSaves();
        }
    });
}
