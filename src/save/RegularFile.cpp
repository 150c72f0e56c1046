/*
 * Opens the path once, checks the type and size of what was opened, and only then reads it into a
 * string. The checks and the reading share one descriptor, so a file put at that path in the
 * meantime does not change which one is read. A system call that fails comes back as a kind and a
 * reason.
 */
#include "save/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// In the words strerror has, without its shared buffer: files are read on more than one thread.
std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

RegularFile failed(RegularFile::Found found, std::string reason)
{
    return {found, "", std::move(reason)};
}

// Reads the open file to its end, stopping one byte past `largest` to tell a file that is too
// large even when it grows while it is read. `sizeHint`: what fstat said.
RegularFile readToTheEnd(int descriptor, std::size_t sizeHint, std::size_t largest)
{
    // Adding one to the largest size_t would wrap to 0 and read nothing.
    const std::size_t enough = largest < std::numeric_limits<std::size_t>::max() ? largest + 1 : largest;
    // One byte more than the hint: a file of 10 bytes gets room for 11, so the read that returns 0
    // at its end needs no larger buffer.
    std::string bytes(std::min(sizeHint + 1, enough), '\0');
    std::size_t length = 0;
    while (length < enough) {
        if (length == bytes.size()) {
            bytes.resize(std::min(std::max(bytes.size() * 2, std::size_t{4096}), enough));
        }
        const ssize_t got = read(descriptor, bytes.data() + length, bytes.size() - length);
        // A signal came before any byte was read; the same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failed(RegularFile::Found::Unreadable, systemReason(errno));
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > largest) {
        return failed(RegularFile::Found::TooLarge, systemReason(EFBIG));
    }
    bytes.resize(length);
    return {RegularFile::Found::Bytes, std::move(bytes), ""};
}

RegularFile readOpenFile(int descriptor, std::size_t largest)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return failed(RegularFile::Found::Unreadable, systemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return failed(RegularFile::Found::NotRegularFile, systemReason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(RegularFile::Found::NotRegularFile, "Not a regular file");
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > largest) {
        return failed(RegularFile::Found::TooLarge, systemReason(EFBIG));
    }
    return readToTheEnd(descriptor, size, largest);
}

} // namespace

RegularFile readRegularFile(const std::filesystem::path& path, std::size_t largest)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
    // from becoming the game's controlling one.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // An empty path counts as absent too, since open gives ENOENT for it.
        return failed(error == ENOENT || error == ENOTDIR ? RegularFile::Found::Absent
                                                           : RegularFile::Found::Unreadable,
                      systemReason(error));
    }
    RegularFile file = readOpenFile(descriptor, largest);
    close(descriptor);
    return file;
}
