/*
 * Makes a fresh directory under the system's temporary one, links the chosen project assets into
 * it and works there until destruction. The working directory belongs to the whole process, so
 * sandboxes that overlap must end in reverse order of creation.
 */
#include "support/AssetSandbox.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path freshDirectory()
{
    static int count = 0;
    // The process id keeps parallel test processes apart, the counter the sandboxes within one:
    // process 4242 gets "brine-assets-4242-0", then "brine-assets-4242-1".
    const fs::path directory =
        fs::temp_directory_path() / ("brine-assets-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}

} // namespace

AssetSandbox::AssetSandbox(std::initializer_list<std::string> linked)
    : directory(freshDirectory()), previousWorkingDirectory(fs::current_path())
{
    for (const std::string& relativePath : linked) {
        const fs::path link = directory / relativePath;
        fs::create_directories(link.parent_path());
        fs::create_symlink(fs::path(BRINE_SOURCE_DIR) / relativePath, link);
    }
    fs::current_path(directory);
}

AssetSandbox::~AssetSandbox()
{
    fs::current_path(previousWorkingDirectory);
    // Deletes the links themselves, not the project files they point to.
    fs::remove_all(directory);
}

void AssetSandbox::writeFile(const std::string& relativePath, const std::string& bytes) const
{
    const fs::path file = directory / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void AssetSandbox::writePng(const std::string& relativePath, int width, int height,
                            const std::vector<glm::u8vec4>& pixels) const
{
    const fs::path file = directory / relativePath;
    fs::create_directories(file.parent_path());
    // The last argument is the bytes per row: 3 pixels take 12.
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        throw std::runtime_error("could not write " + file.string());
    }
}
