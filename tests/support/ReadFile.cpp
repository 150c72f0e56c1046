/*
 * Streams the file's buffer into a string, in binary mode to avoid conversion.
 */
#include "support/ReadFile.h"

#include <fstream>
#include <sstream>

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
