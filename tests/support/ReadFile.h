#pragma once

#include <filesystem>
#include <string>

// The whole file, byte for byte; empty if it cannot be read.
std::string readFile(const std::filesystem::path& path);
