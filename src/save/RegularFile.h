#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

// A file read whole, or what stood in the way. Only a regular file is read: reading a device or a
// FIFO named in an asset or standing where a player's file should be could block the game, so
// whatever else is there is opened without blocking and turned away unread.
struct RegularFile {
    enum class Found {
        Bytes,           // the file, read whole
        Absent,          // no such file, or no such directory on the way to it
        Unreadable,      // there, but it could not be opened or read
        NotRegularFile,  // a directory, a FIFO, a device, ...
        TooLarge,        // larger than the reader asked for
    };

    Found found = Found::Absent;
    std::string bytes;   // with Bytes
    std::string reason;  // otherwise, in the system's words: "Permission denied", "Is a directory",
                         // "Not a regular file", "File too large"

    bool wasRead() const { return found == Found::Bytes; }
};

// The regular file at `path`, at most `largest` bytes of it.
RegularFile readRegularFile(const std::filesystem::path& path,
                            std::size_t largest = std::numeric_limits<std::size_t>::max());
