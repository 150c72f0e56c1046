#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

// The bytes of the regular file at `path`, read whole; none when it is not a regular file (reading
// a device or a pipe named in an asset could block the game), is larger than `largest` bytes or
// cannot be read.
std::optional<std::string> readRegularFile(const std::string& path,
                                           std::size_t largest = std::numeric_limits<std::size_t>::max());
