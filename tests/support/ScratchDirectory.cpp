/*
 * Creates a uniquely named directory, writes test files into it and deletes the whole tree at the
 * end. The write functions get their path from prepare, so names may contain subdirectories.
 */
#include "support/ScratchDirectory.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>
#include <stdlib.h>

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brine-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards pattern
    // holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch directory");
    }
    root = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchDirectory::write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path file = prepare(name);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::filesystem::path ScratchDirectory::prepare(const std::string& name) const
{
    // The name must be relative: joining an absolute path would discard root.
    const std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    return file;
}

std::string ScratchDirectory::writePng(const std::string& name, int width, int height, int channels,
                                       const std::vector<unsigned char>& pixels) const
{
    const std::filesystem::path file = prepare(name);
    // Rows are tightly packed, so the stride is width times channels: 4 RGB pixels make 12 bytes.
    if (stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels) == 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}

std::string ScratchDirectory::writeJpeg(const std::string& name, int width, int height, int channels,
                                        const std::vector<unsigned char>& pixels) const
{
    const std::filesystem::path file = prepare(name);
    // JPEG is lossy even at the top quality, so pixels read back may differ slightly.
    constexpr int quality = 100;
    if (stbi_write_jpg(file.c_str(), width, height, channels, pixels.data(), quality) == 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}
