#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// One call of fsync or rename, as a FileCallTrace saw it. Paths are canonical.
struct FileCall {
    std::string function;  // "fsync" or "rename"
    std::string path;      // the file or directory flushed, or the one renamed
    std::string newPath;   // where rename put it; empty for fsync

    bool operator==(const FileCall&) const = default;
};

void PrintTo(const FileCall& call, std::ostream* out);

// Records, while it lives, every fsync and rename this process makes, in order, so a test can see
// what reaches the disk when. The test program itself defines both functions (FileCallTrace.cpp):
// each call is noted and passed on to the C library's own, traced or not. One trace at a time.
class FileCallTrace {
public:
    FileCallTrace();
    ~FileCallTrace();
    FileCallTrace(const FileCallTrace&) = delete;
    FileCallTrace& operator=(const FileCallTrace&) = delete;

    std::vector<FileCall> calls() const;
    // How many of them `thread` made.
    std::size_t callsOn(std::thread::id thread) const;

private:
    std::vector<FileCall> seen;            // in the order they were made
    std::vector<std::thread::id> threads;  // the thread that made each
};
