#pragma once

#include <filesystem>

// The game's sounds under "assets/sounds/": the looping underwater ambience and swimming, the boost's
// whoosh, the starfish chime, the mine's explosion, the phrases for winning and losing and the
// menu's tick and click. Every file is 16-bit mono WAV at 44100 Hz (only mono sounds can be placed
// in the world); false if any could not be written.
bool writeSounds(const std::filesystem::path& root);
