#include "game/BestTimeStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr double longestTime = 1e7;   // seconds (about 116 days); anything longer is not a game's time
constexpr size_t largestFile = 64;    // bytes; a best time takes about ten

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The seconds `text` holds: one decimal number, a line end after it at most, within a game's range.
std::optional<double> parsedTime(std::string_view text)
{
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0
        || seconds > longestTime) {
        return std::nullopt;
    }
    return seconds;
}

std::string formattedTime(double seconds)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3);
    return error == std::errc() ? std::string(text, end) + "\n" : std::string();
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

// Makes a rename in `directory` last through a power loss.
bool syncDirectory(const std::filesystem::path& directory)
{
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    const int syncError = errno;
    close(descriptor);
    errno = syncError;
    return synced;
}

} // namespace

BestTimeStore::BestTimeStore(std::filesystem::path file) : path(std::move(file))
{
}

std::filesystem::path BestTimeStore::userFile(const char* xdgDataHome, const char* home)
{
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "brine-dart" / "best-time";
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "brine-dart" / "best-time";
    }
    return {};
}

std::filesystem::path BestTimeStore::userFile()
{
    return userFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<double> BestTimeStore::load() const
{
    if (path.empty()) {
        return std::nullopt;
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // No such file, or no such directory on the way to it: no best yet, nothing to tell. Whatever
    // stands in the way of saving is told then.
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return std::nullopt;
    }
    std::string text;
    // One byte more than a best time may have tells a file that is too large.
    const bool read = descriptor >= 0 && readUpTo(descriptor, largestFile + 1, text);
    const int readError = errno;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (!read) {
        std::cout << "ERROR: Failed to read the best time from '" << path.string() << "': " << std::strerror(readError)
                  << std::endl;
        return std::nullopt;
    }
    const std::optional<double> seconds = text.size() <= largestFile ? parsedTime(text) : std::nullopt;
    if (!seconds) {
        std::cout << "ERROR: '" << path.string() << "' holds no valid best time. Ignoring it." << std::endl;
    }
    return seconds;
}

bool BestTimeStore::save(double seconds) const
{
    const std::filesystem::path temporary = writeTemporary(seconds);
    return !temporary.empty() && replaceWith(temporary);
}

std::filesystem::path BestTimeStore::writeTemporary(double seconds) const
{
    if (path.empty()) {
        std::cout << "ERROR: Failed to save the best time: neither XDG_DATA_HOME nor HOME is an absolute path"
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
    const bool written = writeAll(descriptor, formattedTime(seconds)) && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed) {
        reportSaveFailure(std::strerror(written ? errno : writeError));
        unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

bool BestTimeStore::replaceWith(const std::filesystem::path& temporary) const
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reportSaveFailure(std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    if (!syncDirectory(path.parent_path())) {
        reportSaveFailure(std::strerror(errno));
        return false;
    }
    return true;
}

void BestTimeStore::reportSaveFailure(const std::string& reason) const
{
    std::cout << "ERROR: Failed to save the best time to '" << path.string() << "': " << reason << std::endl;
}
