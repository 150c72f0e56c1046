#pragma once

#include <filesystem>

// Writes every generated asset of the game under `root` (root/assets/...): all models with their
// materials and textures, the lightmaps, the particle atlases, the head-up display's images and
// the sounds.
// Prints one line per failed file and one with the time the lightmaps took; false if any file failed.
bool writeAllAssets(const std::filesystem::path& root);
