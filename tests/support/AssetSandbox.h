#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// A temporary working directory for code that opens "assets/..." relative to it: chosen project assets
// are linked in, a test adds its own files, and the process works inside it while the sandbox lives.
class AssetSandbox {
public:
    // `linked`: project paths such as "assets/shader" that appear in the sandbox as they are.
    explicit AssetSandbox(std::initializer_list<std::string> linked);
    ~AssetSandbox();
    AssetSandbox(const AssetSandbox&) = delete;
    AssetSandbox& operator=(const AssetSandbox&) = delete;

    void writeFile(const std::string& relativePath, const std::string& bytes) const;
    // An RGBA PNG of the given size, pixels in file order (first row at the top).
    void writePng(const std::string& relativePath, int width, int height,
                  const std::vector<glm::u8vec4>& pixels) const;

    const std::filesystem::path& path() const { return directory; }

private:
    std::filesystem::path directory;
    std::filesystem::path previousWorkingDirectory;
};
