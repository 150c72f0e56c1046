#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// What the fuzz targets share: failing on a broken promise, and files of their own.

// Stops the run on a broken promise of the part under test, so that libFuzzer keeps the input as
// a finding.
inline void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

// A path in TMPDIR named after `name` and this process, so that parallel fuzzing jobs never share it.
inline std::filesystem::path scratchPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}
