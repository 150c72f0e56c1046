#include "render/ModelFileSystem.h"

#include "save/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// Named by no mesh; Assimp parses it before anything of the library itself.
constexpr std::string_view ownFirstMaterial = "newmtl lines-before-the-first-newmtl\n";
// Assimp drops a UTF-8 byte-order mark before parsing, so our material goes after it. Any other
// mark stays behind our line, where Assimp no longer takes it for one.
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string asMaterialLibrary(std::string bytes)
{
    const size_t markLength = bytes.starts_with(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
    bytes.insert(markLength, ownFirstMaterial);
    return bytes;
}

bool isWavefrontModel(std::string_view path)
{
    constexpr std::string_view extension = ".obj";
    if (path.size() < extension.size()) {
        return false;
    }
    const std::string_view end = path.substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A copy that the stream owns and frees.
const uint8_t* streamCopyOf(const std::string& bytes)
{
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy.release();
}

} // namespace

ModelFileSystem::OpenFile::OpenFile(const std::string& bytes, int& openFiles)
    : MemoryIOStream(streamCopyOf(bytes), bytes.size(), true), openFiles(openFiles)
{
    ++openFiles;
}

ModelFileSystem::OpenFile::~OpenFile()
{
    --openFiles;
}

bool ModelFileSystem::Exists(const char* path) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Assimp::IOStream* ModelFileSystem::Open(const char* path, const char* /*mode: Assimp only reads*/)
{
    RegularFile file = readRegularFile(path);
    if (!file.wasRead()) {
        return nullptr;
    }
    if (openFiles == 0) {
        readingWavefront = isWavefrontModel(path);
    } else if (readingWavefront) {
        file.bytes = asMaterialLibrary(std::move(file.bytes));
    }
    return new OpenFile(file.bytes, openFiles);  // Assimp owns it
}
