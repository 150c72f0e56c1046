#include "save/SavedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Why the open `descriptor` is no place to read from; empty for a regular file.
std::string notARegularFile(int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    return S_ISREG(status.st_mode) ? std::string() : "Not a regular file";
}

// Reads at most `limit` bytes of the open file into `text`; false with errno set on a read error.
bool readUpTo(int descriptor, size_t limit, std::string& text)
{
    text.resize(limit);
    size_t length = 0;
    while (length < limit) {
        const ssize_t got = read(descriptor, text.data() + length, limit - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<size_t>(got);
    }
    text.resize(length);
    return true;
}

bool writeAll(int descriptor, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(descriptor, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<size_t>(put);
    }
    return true;
}

// Makes a rename in `directory` last through a power loss, where the directory lets itself be
// flushed.
void syncDirectory(const std::filesystem::path& directory)
{
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

SavedFile::SavedFile(std::filesystem::path file, std::string what) : path(std::move(file)), what(std::move(what))
{
}

std::filesystem::path SavedFile::userFile(const std::string& name, const char* xdgDataHome, const char* home)
{
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "brine-dart" / name;
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "brine-dart" / name;
    }
    return {};
}

std::optional<std::string> SavedFile::read(size_t limit) const
{
    if (path.empty()) {
        return std::nullopt;
    }
    // Without blocking: a FIFO without a writer, or a device, would otherwise hold the game. Only a
    // regular file is read; whatever else stands there is turned away unread.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // No such file, or no such directory on the way to it: nothing kept yet, nothing to tell.
    // Whatever stands in the way of saving is told then.
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        reportReadFailure(std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    std::string failure = notARegularFile(descriptor);
    if (failure.empty() && !readUpTo(descriptor, limit + 1, text)) {
        failure = std::strerror(errno);
    }
    close(descriptor);
    if (!failure.empty()) {
        reportReadFailure(failure);
        return std::nullopt;
    }
    return text;
}

bool SavedFile::save(const std::string& contents) const
{
    const std::filesystem::path temporary = writeTemporary(contents);
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path SavedFile::writeTemporary(const std::string& contents) const
{
    if (path.empty()) {
        std::cout << "ERROR: Failed to save " << what << ": neither XDG_DATA_HOME nor HOME is an absolute path"
                  << std::endl;
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        reportSaveFailure(error.message());
        return {};
    }
    // In the same directory, so that the rename replaces the old file in one step.
    std::string temporary = (path.parent_path() / ".").string() + path.filename().string() + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        reportSaveFailure(std::strerror(errno));
        return {};
    }
    const bool written = writeAll(descriptor, contents) && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed) {
        reportSaveFailure(std::strerror(written ? errno : writeError));
        unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

bool SavedFile::replaceWith(const std::filesystem::path& temporary) const
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reportSaveFailure(std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    // The new contents are in place from here on. A directory that cannot be flushed (no read
    // permission; some filesystems refuse to flush directories at all, with EINVAL) leaves the
    // rename to the system's own write-back a few seconds later. Calling that a failed save would
    // be untrue, and the player could do nothing about it, so it goes unsaid.
    syncDirectory(path.parent_path());
    return true;
}

void SavedFile::reportReadFailure(const std::string& reason) const
{
    std::cout << "ERROR: Failed to read " << what << " from '" << path.string() << "': " << reason << std::endl;
}

void SavedFile::reportSaveFailure(const std::string& reason) const
{
    std::cout << "ERROR: Failed to save " << what << " to '" << path.string() << "': " << reason << std::endl;
}
