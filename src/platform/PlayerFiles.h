#pragma once

#include <string>

// Where the player's own files are kept, beyond the saves' folder that SavedFile names.

// The settings file the game reads and the menu writes its changes to: "assets/settings.ini" on
// the desktop (an installed game's is a link to the player's own). In the browser, a copy of it
// kept in the browser's storage, made from the shipped one at the first start.
std::string settingsFile();

// After each file the game saved: the browser's storage keeps the files only once told to.
void keepSavedFiles();
