#include "save/RegularFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::optional<std::string> readRegularFile(const std::string& path, std::size_t largest)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > largest) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}
