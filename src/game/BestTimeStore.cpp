#include "game/BestTimeStore.h"

#include <fcntl.h>
#include <sys/stat.h>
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
// What the file can hold: whole milliseconds, more than none, up to longestTime.
constexpr const char* timeRange = "from 0.001 to 10000000 seconds";

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The seconds a best-time file holding `text` stands for: at most largestFile bytes, one decimal
// number, a line end after it at most, within a game's range. Loading and saving both go by it.
std::optional<double> storedTime(std::string_view text)
{
    if (text.size() > largestFile) {
        return std::nullopt;
    }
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

// `value` in the fewest digits that read back as it, as %g would lay them out: "0.0004",
// "1.0000001e+07", "nan".
std::string shortestText(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
}

// Why the open `descriptor` is no place to read a best time from; empty for a regular file.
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
    const std::optional<std::string> text = readText();
    if (!text) {
        return std::nullopt;
    }
    const std::optional<double> seconds = storedTime(*text);
    if (!seconds) {
        std::cout << "ERROR: '" << path.string() << "' holds no valid best time. Ignoring it." << std::endl;
    }
    return seconds;
}

std::optional<std::string> BestTimeStore::readText() const
{
    if (path.empty()) {
        return std::nullopt;
    }
    // Without blocking: a FIFO without a writer, or a device, would otherwise hold the game at its
    // win. Only a regular file is read; whatever else stands there is turned away unread.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // No such file, or no such directory on the way to it: no best yet, nothing to tell. Whatever
    // stands in the way of saving is told then.
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        reportReadFailure(std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    std::string failure = notARegularFile(descriptor);
    // One byte more than a best time may have tells a file that is too large.
    if (failure.empty() && !readUpTo(descriptor, largestFile + 1, text)) {
        failure = std::strerror(errno);
    }
    close(descriptor);
    if (!failure.empty()) {
        reportReadFailure(failure);
        return std::nullopt;
    }
    return text;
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
    const std::string text = formattedTime(seconds);
    // By the very rule loading goes by, so that no save puts a file the game would turn away over
    // a good best.
    if (!storedTime(text)) {
        reportSaveFailure(shortestText(seconds) + " is not a time " + timeRange);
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
    const bool written = writeAll(descriptor, text) && fsync(descriptor) == 0;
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
    // The new best is in place from here on. A directory that cannot be flushed (no read
    // permission; some filesystems refuse to flush directories at all, with EINVAL) leaves the
    // rename to the system's own write-back a few seconds later. Calling that a failed save would
    // be untrue, and the player could do nothing about it, so it goes unsaid.
    syncDirectory(path.parent_path());
    return true;
}

void BestTimeStore::reportReadFailure(const std::string& reason) const
{
    std::cout << "ERROR: Failed to read the best time from '" << path.string() << "': " << reason << std::endl;
}

void BestTimeStore::reportSaveFailure(const std::string& reason) const
{
    std::cout << "ERROR: Failed to save the best time to '" << path.string() << "': " << reason << std::endl;
}
