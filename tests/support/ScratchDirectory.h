#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh directory under the system's temp directory for the files one test writes; removed with
// everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }

    // Each returns the full path of the file written.
    std::string write(const std::string& name, const std::string& text) const;
    // `pixels` holds width x height x channels bytes, first row first.
    std::string writePng(const std::string& name, int width, int height, int channels,
                         const std::vector<unsigned char>& pixels) const;
    std::string writeJpeg(const std::string& name, int width, int height, int channels,
                          const std::vector<unsigned char>& pixels) const;

private:
    // The path of `name` inside the directory, with its parent directories made.
    std::filesystem::path prepare(const std::string& name) const;

    std::filesystem::path root;
};
