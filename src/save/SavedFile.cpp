#include "save/SavedFile.h"

#include "platform/PlayerFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace {

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The system's words for `error`, as strerror has them but without its shared buffer: saves run
// on a thread of their own.
std::string systemReason(int error)
{
    return std::generic_category().message(error);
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

RegularFile SavedFile::read(size_t largest) const
{
    return readRegularFile(path, largest);
}

bool SavedFile::save(const std::string& contents) const
{
    const std::filesystem::path temporary = writeTemporary(contents);
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path SavedFile::writeTemporary(const std::string& contents) const
{
    if (path.empty()) {
        report("ERROR: Failed to save " + what + ": neither XDG_DATA_HOME nor HOME is an absolute path");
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
        reportSaveFailure(systemReason(errno));
        return {};
    }
    const bool written = writeAll(descriptor, contents) && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed) {
        reportSaveFailure(systemReason(written ? errno : writeError));
        unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

bool SavedFile::replaceWith(const std::filesystem::path& temporary) const
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reportSaveFailure(systemReason(errno));
        unlink(temporary.c_str());
        return false;
    }
    // The new contents are in place from here on. A directory that cannot be flushed (no read
    // permission; some filesystems refuse to flush directories at all, with EINVAL) leaves the
    // rename to the system's own write-back a few seconds later. Calling that a failed save would
    // be untrue, and the player could do nothing about it, so it goes unsaid.
    syncDirectory(path.parent_path());
    keepSavedFiles();
    return true;
}

void SavedFile::reportReadFailure(const std::string& reason) const
{
    report("ERROR: Failed to read " + what + " from '" + path.string() + "': " + reason);
}

void SavedFile::reportSaveFailure(const std::string& reason) const
{
    report("ERROR: Failed to save " + what + " to '" + path.string() + "': " + reason);
}

void SavedFile::reportKeptUnsaved(const std::string& why) const
{
    report("ERROR: Not saving " + what + " to '" + path.string() + "': " + why + ".");
}

void SavedFile::report(const std::string& line)
{
    // Whole, in one write: a save's line comes from its own thread, between the game's own lines.
    std::cout << line + "\n" << std::flush;
}
