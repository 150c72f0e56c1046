#pragma once

#include "MeshBuilder.h"

#include <filesystem>
#include <string>

// Writes the mesh as a Wavefront OBJ file with a material file of the same name beside it. The one
// material samples `textureFile` (a file name in the same directory). Texture coordinates are
// written with v pointing up, as OBJ files have them; the game's loader flips them back.
bool writeObj(const std::filesystem::path& objPath, const MeshBuilder& mesh, const std::string& textureFile);
