/*
 * Puts its own fsync and rename in front of the C library's, so that calls from anywhere in the
 * program pass through here. Each one is noted in the live trace, if there is one, and then handed
 * on. The trace object owns the two lists; the globals only point at them between its constructor
 * and destructor, and one lock guards both.
 */
#include "support/FileCallTrace.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>

namespace {

std::mutex traceLock;
std::vector<FileCall>* tracedCalls = nullptr;            // where the live trace keeps its calls; none without one
std::vector<std::thread::id>* tracedThreads = nullptr;  // and which thread made each

// Takes a function rather than a finished FileCall, so the paths are looked up only while a trace
// lives.
void note(const std::function<FileCall()>& call)
{
    const std::lock_guard<std::mutex> lock(traceLock);
    if (tracedCalls != nullptr) {
        // Both lists grow under the same lock, so entry i of one belongs to entry i of the other.
        tracedCalls->push_back(call());
        tracedThreads->push_back(std::this_thread::get_id());
    }
}

// What the open `descriptor` names, as the kernel tells it.
std::string pathOf(int descriptor)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).string();
}

std::string canonical(const char* path)
{
    std::error_code error;
    // Weakly, because the new name of a rename need not exist yet; a failure gives an empty path
    // instead of throwing.
    return std::filesystem::weakly_canonical(path, error).string();
}

// The definition of `name` this program would have called without the ones below.
template <typename Function>
Function libraryFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void PrintTo(const FileCall& call, std::ostream* out)
{
    *out << call.function << " " << call.path << (call.newPath.empty() ? "" : " -> " + call.newPath);
}

FileCallTrace::FileCallTrace()
{
    const std::lock_guard<std::mutex> lock(traceLock);
    tracedCalls = &seen;
    tracedThreads = &threads;
}

FileCallTrace::~FileCallTrace()
{
    const std::lock_guard<std::mutex> lock(traceLock);
    tracedCalls = nullptr;
    tracedThreads = nullptr;
}

std::vector<FileCall> FileCallTrace::calls() const
{
    const std::lock_guard<std::mutex> lock(traceLock);
    return seen;
}

std::size_t FileCallTrace::callsOn(std::thread::id thread) const
{
    const std::lock_guard<std::mutex> lock(traceLock);
    return static_cast<std::size_t>(std::count(threads.begin(), threads.end(), thread));
}

extern "C" int fsync(int descriptor)
{
    static const auto libraryFsync = libraryFunction<int (*)(int)>("fsync");
    note([descriptor] { return FileCall{"fsync", pathOf(descriptor), ""}; });
    return libraryFsync(descriptor);
}

extern "C" int rename(const char* path, const char* newPath) noexcept
{
    static const auto libraryRename = libraryFunction<int (*)(const char*, const char*)>("rename");
    // Noted before the call is passed on, while the old name still exists to be resolved.
    note([path, newPath] { return FileCall{"rename", canonical(path), canonical(newPath)}; });
    return libraryRename(path, newPath);
}
