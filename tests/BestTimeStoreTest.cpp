/*
 * Checks how the best time is kept as a small text file: which values are written, what is read
 * back, and what a failure at each step leaves behind. Most tests save a good time first, then
 * make a second save fail, die or succeed, and compare the file, the directory listing and the
 * exact output with what is expected. Tests that may block or need an ordinary user's permissions
 * run the store in a child process, so that the test process keeps its own rights and cannot hang.
 * The last tests need no file: they cover the choice of the path from the environment's values.
 */
#include "save/BestTimeStore.h"

#include "support/ChildProcess.h"
#include "support/FileCallTrace.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>

namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order; sorting lets the tests compare the whole list and pick a
// name by its index.
std::vector<std::string> namesIn(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BestTimeStoreTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    // Nothing in the fixture makes the directories below scratch: a save makes them, or the test
    // does so itself.
    const fs::path file = scratch.path() / "data" / "brine-dart" / "best-time";
    const BestTimeStore store{file};

    // Lets the user nobody (whom the tests under root become) reach the best time's directory, and
    // gives that directory `permissions`.
    void openTheWayTo(fs::perms permissions) const
    {
        // Execute permission alone lets a user pass through a directory to a known name without
        // listing it. The directories must exist by now, since fs::permissions throws otherwise,
        // so the callers save a time first.
        const fs::perms passable = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(scratch.path(), passable);
        fs::permissions(scratch.path() / "data", passable);
        fs::permissions(file.parent_path(), permissions);
    }
};

TEST_F(BestTimeStoreTest, MissingFileIsNoBestYetAndSilent)
{
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimeStoreTest, SavedTimeMakesItsDirectoryAndLoadsBackAsTheOnlyFileThere)
{
    StdoutCapture capture;
    // The value is cut to milliseconds on its way to the file, so the load below is compared with
    // 61.234 and not with the 61.2345 passed in.
    ASSERT_TRUE(store.save(61.2345));
    EXPECT_EQ(readFile(file), "61.234\n") << "one small text file: the seconds to the millisecond";
    ASSERT_TRUE(store.load().has_value());
    EXPECT_DOUBLE_EQ(*store.load(), 61.234);
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"best-time"}) << "no temporary file left";
    ASSERT_TRUE(store.save(59.5));
    EXPECT_DOUBLE_EQ(*store.load(), 59.5);
    EXPECT_EQ(capture.text(), "");
}

struct BrokenCase {
    std::string name;
    std::string contents;
};

// GoogleTest finds this by argument type and prints the name in failure messages; without it the
// message would show the raw bytes of the struct.
void PrintTo(const BrokenCase& broken, std::ostream* out)
{
    *out << broken.name;
}

class BrokenBestTimeTest : public BestTimeStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBestTimeTest, IsReportedInOneLineAndCountsAsNoBest)
{
    fs::create_directories(file.parent_path());
    // Binary mode, so that the bytes on disk are exactly those of the case, the NUL included.
    std::ofstream(file, std::ios::binary) << GetParam().contents;
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(capture.text(), "ERROR: '" + file.string() + "' holds no valid best time. Ignoring it.\n");
}

// Several cases look like numbers to a lenient parser: "inf" and "nan" are accepted by strtod,
// "12.5 s" starts with a valid number, and 1e300 is finite but far above the limit of 10000000.
// NulByte gives its length, 5, because a string built from the literal alone would end before the
// NUL and lose the very byte under test.
INSTANTIATE_TEST_SUITE_P(
    Contents, BrokenBestTimeTest,
    ::testing::Values(BrokenCase{"Garbage", "fast\n"}, BrokenCase{"Empty", ""},
                      BrokenCase{"HugeFile", std::string(1 << 20, '7')}, BrokenCase{"HugeValue", "1e300\n"},
                      BrokenCase{"Infinite", "inf\n"}, BrokenCase{"NotANumber", "nan\n"},
                      BrokenCase{"Negative", "-12.5\n"}, BrokenCase{"Zero", "0\n"},
                      BrokenCase{"TrailingText", "12.5 s\n"}, BrokenCase{"TwoLines", "12.5\n13.5\n"},
                      BrokenCase{"NulByte", std::string("12.5\0", 5)}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

struct NotAFileCase {
    std::string name;
    std::function<void(const fs::path&)> make;  // puts what the case is about at the given path
    std::string reason;                         // the read failure's
};

void PrintTo(const NotAFileCase& notAFile, std::ostream* out)
{
    *out << notAFile.name;
}

class NotAFileTest : public BestTimeStoreTest, public ::testing::WithParamInterface<NotAFileCase> {};

// Run in a child process with a time limit: a FIFO that nobody writes to blocks a reader that waits
// for a writer.
TEST_P(NotAFileTest, IsReportedUnreadInOneLineAndCountsAsNoBest)
{
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    // The lambda's answer comes back as run.succeeded and what the load printed as run.output, so
    // true here means that the load returned and found no time.
    const ChildRun run = inChildProcess([this] { return !store.load().has_value(); });
    EXPECT_FALSE(run.hung) << "the load blocked";
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output,
              "ERROR: Failed to read the best time from '" + file.string() + "': " + GetParam().reason + "\n");
}

// The link is followed to what it names: /dev/null reads as empty, so a store that did read it
// would report an invalid time instead of a file of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Places, NotAFileTest,
    ::testing::Values(NotAFileCase{"Directory", [](const fs::path& path) { fs::create_directory(path); },
                                   "Is a directory"},
                      NotAFileCase{"FifoWithoutWriter", [](const fs::path& path) { mkfifo(path.c_str(), 0600); },
                                   "Not a regular file"},
                      NotAFileCase{"LinkToADevice",
                                   [](const fs::path& path) { fs::create_symlink("/dev/null", path); },
                                   "Not a regular file"}),
    [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// The process dies after the new time is written and flushed, before the rename: the old best
// stands, whole, and the next save goes through.
TEST_F(BestTimeStoreTest, WriteKilledBeforeTheRenameLeavesTheOldBestIntact)
{
    ASSERT_TRUE(store.save(61.2));
    // Leaves the child no inherited text that it could print a second time.
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        store.writeTemporary(40.0);
        // Ends the child between the write and the rename that a full save would go on to, with no
        // cleanup of its own.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::vector<std::string> names = namesIn(file.parent_path());
    ASSERT_EQ(names.size(), 2u) << "the best time and the new time the killed write left beside it";
    // The list is sorted and the temporary name is expected ahead of "best-time". If it came
    // after, names[0] would be the old best and this check would read 61.200.
    EXPECT_EQ(readFile(file.parent_path() / names[0]), "40.000\n") << names[0] << ": the write was done";
    EXPECT_EQ(readFile(file), "61.200\n");
    StdoutCapture capture;
    EXPECT_DOUBLE_EQ(store.load().value_or(0.0), 61.2);
    // The leftover of the killed write must not stand in the way of a later save.
    ASSERT_TRUE(store.save(50.0));
    EXPECT_DOUBLE_EQ(store.load().value_or(0.0), 50.0);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimeStoreTest, DirectoryThatCannotBeMadeIsReportedInOneLine)
{
    // A plain file takes the name of a parent directory, so making the directories below it fails.
    scratch.write("data", "a file where the data directory should be");
    StdoutCapture capture;
    EXPECT_FALSE(store.save(61.2));
    EXPECT_EQ(capture.text(), "ERROR: Failed to save the best time to '" + file.string() + "': Not a directory\n");
}

TEST_F(BestTimeStoreTest, DirectoryThatCannotBeWrittenIsReportedInOneLineAndKeepsTheOldBest)
{
    ASSERT_TRUE(store.save(61.2));
    // Read and execute without write: the old best can still be reached and read, but no new file
    // can be created beside it. The bits are set for the owner and for others, so they hold
    // whether the test runs as an ordinary user or as root turned nobody.
    openTheWayTo(fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_read
                 | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
    // Root is not held back by permission bits, so the child gives up root first. A failed change
    // of user would also give false, which is why the exact output is checked as well.
    const ChildRun run = inChildProcess([this] { return becomeNobodyIfRoot() && store.save(40.0); });
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.output, "ERROR: Failed to save the best time to '" + file.string() + "': Permission denied\n");
    EXPECT_EQ(readFile(file), "61.200\n");
    // Without write permission on the directory an ordinary user could not remove the files in it.
    fs::permissions(file.parent_path(), fs::perms::owner_all);
}

// A directory that may be written but not read cannot be opened to be flushed. The new best is in
// place by then, and the save did what it was for.
TEST_F(BestTimeStoreTest, DirectoryThatCannotBeFlushedAfterTheRenameStillMakesASave)
{
    ASSERT_TRUE(store.save(61.2));
    // Write and execute let the new file be created and renamed; the missing read permission makes
    // opening the directory itself fail.
    openTheWayTo(fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_write | fs::perms::others_exec);
    const ChildRun run = inChildProcess([this] { return becomeNobodyIfRoot() && store.save(40.0); });
    // Restored before the checks, because namesIn has to list the directory and needs read
    // permission for that.
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(readFile(file), "40.000\n");
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"best-time"});
}

// A power loss just after a win keeps the new best only if the new file is on the disk before the
// rename, and the rename itself only once the directory is flushed after it.
TEST_F(BestTimeStoreTest, SaveFlushesTheNewFileBeforeTheRenameAndTheDirectoryAfterIt)
{
    ASSERT_TRUE(store.save(61.2));
    // Started after the first save, so the directories exist already and the trace holds the calls
    // of the second save alone.
    FileCallTrace trace;
    ASSERT_TRUE(store.save(40.0));
    const std::vector<FileCall> calls = trace.calls();
    const auto renamed =
        std::find_if(calls.begin(), calls.end(), [](const FileCall& call) { return call.function == "rename"; });
    // Must stop the test here: the next line dereferences the iterator, which is undefined at the
    // end.
    ASSERT_NE(renamed, calls.end()) << "no rename";
    // The temporary name is the store's own choice, so the test takes it from the source of the
    // rename and then expects the fsync before it to name the same file.
    const std::string newFile = renamed->path;
    const fs::path best = fs::weakly_canonical(file);
    // The whole list is compared, so a missing flush, a different order or an additional traced
    // call fails the test.
    EXPECT_EQ(calls, (std::vector<FileCall>{{"fsync", newFile, ""},
                                            {"rename", newFile, best.string()},
                                            {"fsync", best.parent_path().string(), ""}}));
    EXPECT_EQ(readFile(file), "40.000\n");
}

struct SavedValueCase {
    std::string name;
    double seconds;
    std::string reason;  // why the save is refused; empty: it is saved
    std::string stored;  // the file afterwards
};

void PrintTo(const SavedValueCase& value, std::ostream* out)
{
    *out << value.name;
}

class SavedValueTest : public BestTimeStoreTest, public ::testing::WithParamInterface<SavedValueCase> {};

// Only what the game would read back as a time is written: anything else would put a file it turns
// away, or an empty one, over a good best.
TEST_P(SavedValueTest, IsWrittenOnlyIfItLoadsBackAsATime)
{
    const SavedValueCase& value = GetParam();
    // A good best is in place first, so a refused value shows as 61.200 left standing and an
    // accepted one as its replacement.
    ASSERT_TRUE(store.save(61.2));
    StdoutCapture capture;
    EXPECT_EQ(store.save(value.seconds), value.reason.empty());
    const std::string refusal =
        "ERROR: Failed to save the best time to '" + file.string() + "': " + value.reason + "\n";
    EXPECT_EQ(capture.text(), value.reason.empty() ? "" : refusal);
    EXPECT_EQ(readFile(file), value.stored);
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"best-time"}) << "no temporary file left";
}

constexpr const char* notATime = " is not a time from 0.001 to 10000000 seconds";

// Both ends of the range count as times: 0.001 and 10000000 are stored, 10000001 is not. 0.0004 is
// above zero but would be written as 0.000, which a load turns away. Not-a-number is false in
// every ordered comparison, so a check that only asks whether a value is too small or too large
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedValueTest,
    ::testing::Values(SavedValueCase{"Zero", 0.0, std::string("0") + notATime, "61.200\n"},
                      SavedValueCase{"Negative", -12.5, std::string("-12.5") + notATime, "61.200\n"},
                      SavedValueCase{"BelowAMillisecond", 0.0004, std::string("0.0004") + notATime, "61.200\n"},
                      SavedValueCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(),
                                     std::string("nan") + notATime, "61.200\n"},
                      SavedValueCase{"Infinite", std::numeric_limits<double>::infinity(),
                                     std::string("inf") + notATime, "61.200\n"},
                      SavedValueCase{"BeyondTheLimit", 10000001.0, std::string("1.0000001e+07") + notATime,
                                     "61.200\n"},
                      SavedValueCase{"TooLongToWrite", 1e300, std::string("1e+300") + notATime, "61.200\n"},
                      SavedValueCase{"OneMillisecond", 0.001, "", "0.001\n"},
                      SavedValueCase{"AtTheLimit", 1e7, "", "10000000.000\n"}),
    [](const ::testing::TestParamInfo<SavedValueCase>& info) { return info.param.name; });

TEST(BestTimeStoreNowhereTest, WithoutAnAbsoluteHomeNothingIsReadAndSavingSaysWhy)
{
    // An empty path is what userFile gives when neither variable is usable. A load then finds no
    // best and stays silent, while a save has something to lose and so reports the reason.
    const BestTimeStore store{fs::path()};
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_FALSE(store.save(61.2));
    EXPECT_EQ(capture.text(),
              "ERROR: Failed to save the best time: neither XDG_DATA_HOME nor HOME is an absolute path\n");
}

struct PlaceCase {
    const char* name;
    // Null stands for an unset variable, which must lead to the same place as an empty one.
    const char* xdgDataHome;
    const char* home;
    std::string expected;
};

void PrintTo(const PlaceCase& place, std::ostream* out)
{
    *out << place.name;
}

class BestTimePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BestTimePlaceTest, FollowsTheDataHomeOrTheHomeDirectory)
{
    // The values are passed in as arguments, so the result does not depend on the environment the
    // tests run in.
    EXPECT_EQ(BestTimeStore::userFile(GetParam().xdgDataHome, GetParam().home), fs::path(GetParam().expected));
}

// A relative or empty data home is passed over for the home directory, and a relative home gives
// no place at all: "" with "ann" yields an empty path, not one below the working directory. Spaces
// in a path are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Environments, BestTimePlaceTest,
    ::testing::Values(PlaceCase{"DataHome", "/var/d a t a", "/home/ann", "/var/d a t a/brine-dart/best-time"},
                      PlaceCase{"DataHomeUnset", nullptr, "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"DataHomeEmpty", "", "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"DataHomeRelative", "data", "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"NoHome", nullptr, nullptr, ""}, PlaceCase{"RelativeHome", "", "ann", ""}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

} // namespace
