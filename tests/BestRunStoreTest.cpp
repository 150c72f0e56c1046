/*
 * Runs a store on a path inside a scratch directory and checks both directions: a saved run loads
 * back equal in length and position, and a file the store cannot use gives no run. The first half
 * goes through save and load, with one save cut off by killing a child process between writing and
 * renaming. The second half skips save and puts hand-made files at the store's path, most of them
 * built from a valid encoding with one thing changed. Captured standard output is compared whole,
 * so silence is checked as strictly as the error lines.
 */
#include "save/BestRunStore.h"

#include "save/RunFile.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "support/StillRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The best run beside the best time: kept whole through a crash, and a file that is no run of this
// tank costs one line and no ghost.

namespace {

namespace fs = std::filesystem;

// A run loads only if it was encoded with the same number the store was given: 42 here, while the
// AnotherTank case encodes with 43.
constexpr std::uint64_t tank = 42;

class BestRunStoreTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    // Members are initialised in the order they are declared, and file is built from scratch and
    // store from file, so the three must stay in this order.
    fs::path file = scratch.path() / "data" / "brine-dart" / "best-run";
    BestRunStore store{file, tank};
};

TEST_F(BestRunStoreTest, MissingFileIsNoRunAndSilent)
{
    StdoutCapture capture;
    EXPECT_FALSE(store.load().has_value());
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestRunStoreTest, SavedRunMakesItsDirectoryAndLoadsBack)
{
    StdoutCapture capture;
    ASSERT_TRUE(store.save(stillRun(12.5, 3.0f)));
    const std::optional<RecordedRun> loaded = store.load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_DOUBLE_EQ(loaded->seconds, 12.5);
    EXPECT_EQ(loaded->samples.size(), 377u);
    EXPECT_EQ(loaded->samples.back().position.x, 3.0f);
    EXPECT_EQ(capture.text(), "");
    // Counts the entries from the first to the end iterator; 1 means best-run stands alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

// The process dies after the new run is written and flushed, before the rename: the old run stands.
TEST_F(BestRunStoreTest, WriteKilledBeforeTheRenameLeavesTheOldRun)
{
    ASSERT_TRUE(store.save(stillRun(30.0, 1.0f)));
    // The child gets a copy of any text still in the buffer, so emptying it first keeps that text
    // from being printed twice.
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        store.writeTemporary(stillRun(20.0, 2.0f));
        // SIGKILL cannot be caught, so no destructor or exit handler runs in the child and the
        // scratch directory it shares with the parent stays. Should the signal fail, _exit ends
        // the child just as abruptly and the WIFSIGNALED check below fails.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    StdoutCapture capture;
    const std::optional<RecordedRun> loaded = store.load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_DOUBLE_EQ(loaded->seconds, 30.0);
    EXPECT_EQ(loaded->samples.back().position.x, 1.0f);
    EXPECT_EQ(capture.text(), "");
}

struct UnusableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
    // Also picks the expected message: "Failed to read" when true, "Ignoring" when the contents
    // were read and refused.
    bool unread = false;  // turned away before reading
};

class UnusableRunFileTest : public BestRunStoreTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableRunFileTest, IsReportedInOneLineAndGivesNoRun)
{
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    StdoutCapture capture;
    EXPECT_FALSE(store.load().has_value());
    const std::string& reason = GetParam().reason;
    EXPECT_EQ(capture.text(), GetParam().unread
                                  ? "ERROR: Failed to read the best run from '" + file.string() + "': " + reason + "\n"
                                  : "ERROR: Ignoring the best run in '" + file.string() + "': " + reason
                                        + ". No ghost this time.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableRunFileTest,
    ::testing::Values(
        UnusableCase{"Truncated",
                     [](const fs::path& f) {
                         const std::string bytes = runFile::encode(stillRun(1.0, 0.0f), tank);
                         std::ofstream(f, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
                     },
                     "truncated"},
        UnusableCase{"Damaged",
                     [](const fs::path& f) {
                         std::string bytes = runFile::encode(stillRun(1.0, 0.0f), tank);
                         // Flips a single bit and keeps the length, so only a check of the
                         // contents can notice it.
                         bytes[100] ^= 0x40;
                         std::ofstream(f, std::ios::binary) << bytes;
                     },
                     "damaged"},
        UnusableCase{"Foreign", [](const fs::path& f) { std::ofstream(f) << "61.200\n"; }, "not a run file"},
        UnusableCase{"FutureVersion",
                     [](const fs::path& f) {
                         std::string bytes = runFile::encode(stillRun(1.0, 0.0f), tank);
                         // The message quotes this byte as the format. The rest is not encoded
                         // anew, so the version has to be judged before damage is.
                         bytes[8] = 7;
                         std::ofstream(f, std::ios::binary) << bytes;
                     },
                     "written by a newer version of the game (format 7)"},
        UnusableCase{"AnotherTank",
                     [](const fs::path& f) {
                         std::ofstream(f, std::ios::binary) << runFile::encode(stillRun(1.0, 0.0f), tank + 1);
                     },
                     "recorded in another tank layout"},
        UnusableCase{"Huge",
                     [](const fs::path& f) {
                         // A valid run with largestSize more bytes behind it is over the limit by
                         // the length of the run, and its good beginning must not save it.
                         std::ofstream(f, std::ios::binary) << runFile::encode(stillRun(1.0, 0.0f), tank)
                                                            << std::string(runFile::largestSize, 'x');
                     },
                     "too large"},
        UnusableCase{"Directory", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory", true},
        UnusableCase{"FifoWithoutWriter", [](const fs::path& f) { mkfifo(f.c_str(), 0600); }, "Not a regular file",
                     true}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

} // namespace
