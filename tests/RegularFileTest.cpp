#include "save/RegularFile.h"

#include "support/ChildProcess.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

// The one reader of every file the game reads whole, assets and the player's files alike: it tells
// what stood in the way, in the system's words, and never waits for a FIFO or a device.

namespace {

namespace fs = std::filesystem;

using Found = RegularFile::Found;

const char* nameOf(Found found)
{
    switch (found) {
    case Found::Bytes: return "Bytes";
    case Found::Absent: return "Absent";
    case Found::Unreadable: return "Unreadable";
    case Found::NotRegularFile: return "NotRegularFile";
    case Found::TooLarge: return "TooLarge";
    }
    return "?";
}

struct ReadCase {
    std::string name;
    std::function<fs::path(const ScratchDirectory&)> make;  // puts what the case is about in place; its path
    std::size_t largest;
    Found found;
    std::string told;    // the bytes read, or the reason there are none
    bool asNobody = false;  // read by an ordinary user, whom file modes stop
};

void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.name;
}

fs::path fileOf(const ScratchDirectory& scratch, const std::string& bytes)
{
    return scratch.write("file", bytes);
}

fs::path linkTo(const ScratchDirectory& scratch, const fs::path& target)
{
    const fs::path link = scratch.path() / "link";
    fs::create_symlink(target, link);
    return link;
}

// A file nobody may read, in a directory the user nobody can reach.
fs::path forbiddenFile(const ScratchDirectory& scratch)
{
    const fs::path file = fileOf(scratch, "40.000\n");
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(file, fs::perms::none);
    return file;
}

class RegularFileTest : public ::testing::TestWithParam<ReadCase> {
protected:
    ScratchDirectory scratch;
};

// In a child process with a time limit: a FIFO that nobody writes to blocks a reader that waits for
// a writer.
TEST_P(RegularFileTest, ReadsTheFileOrTellsWhatStoodInTheWay)
{
    const ReadCase& read = GetParam();
    const fs::path path = read.make(scratch);
    const ChildRun run = inChildProcess([&read, &path] {
        if (read.asNobody && !becomeNobodyIfRoot()) {
            return false;
        }
        const RegularFile file = readRegularFile(path, read.largest);
        std::cout << nameOf(file.found) << "\n" << (file.wasRead() ? file.bytes : file.reason);
        return true;
    });
    EXPECT_FALSE(run.hung) << "the read blocked";
    ASSERT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, std::string(nameOf(read.found)) + "\n" + read.told);
}

constexpr std::size_t any = 1 << 20;

INSTANTIATE_TEST_SUITE_P(
    Places, RegularFileTest,
    ::testing::Values(
        ReadCase{"File", [](const ScratchDirectory& s) { return fileOf(s, std::string("61.2\0\n", 6)); }, any,
                 Found::Bytes, std::string("61.2\0\n", 6)},
        ReadCase{"EmptyFile", [](const ScratchDirectory& s) { return fileOf(s, ""); }, any, Found::Bytes, ""},
        ReadCase{"AtTheLimit", [](const ScratchDirectory& s) { return fileOf(s, "12345"); }, 5, Found::Bytes,
                 "12345"},
        ReadCase{"OverTheLimit", [](const ScratchDirectory& s) { return fileOf(s, "123456"); }, 5, Found::TooLarge,
                 "File too large"},
        // The system tells no size of its own files; they are read as far as the limit lets them.
        ReadCase{"SystemFileOfNoSize", [](const ScratchDirectory&) { return fs::path("/proc/sys/kernel/ostype"); },
                 any, Found::Bytes, "Linux\n"},
        ReadCase{"SystemFileOfNoSizeOverTheLimit",
                 [](const ScratchDirectory&) { return fs::path("/proc/sys/kernel/ostype"); }, 5, Found::TooLarge,
                 "File too large"},
        ReadCase{"NoFile", [](const ScratchDirectory& s) { return s.path() / "missing"; }, any, Found::Absent,
                 "No such file or directory"},
        ReadCase{"FileOnTheWay", [](const ScratchDirectory& s) { return fileOf(s, "") / "missing"; }, any,
                 Found::Absent, "Not a directory"},
        ReadCase{"Directory", [](const ScratchDirectory& s) { return s.path(); }, any, Found::NotRegularFile,
                 "Is a directory"},
        ReadCase{"FifoWithoutWriter",
                 [](const ScratchDirectory& s) {
                     const fs::path fifo = s.path() / "fifo";
                     mkfifo(fifo.c_str(), 0600);
                     return fifo;
                 },
                 any, Found::NotRegularFile, "Not a regular file"},
        ReadCase{"LinkToADevice", [](const ScratchDirectory& s) { return linkTo(s, "/dev/zero"); }, any,
                 Found::NotRegularFile, "Not a regular file"},
        ReadCase{"ReadError", [](const ScratchDirectory& s) { return linkTo(s, "/proc/self/mem"); }, any,
                 Found::Unreadable, "Input/output error"},
        ReadCase{"LinkToItself", [](const ScratchDirectory& s) { return linkTo(s, s.path() / "link"); }, any,
                 Found::Unreadable, "Too many levels of symbolic links"},
        ReadCase{"NoPermission", forbiddenFile, any, Found::Unreadable, "Permission denied", true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

} // namespace
