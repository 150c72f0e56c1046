#include "game/BestTimeStore.h"

#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `work` in a child process, as the user nobody when this one is root (whom no permission
// stops); returns everything it wrote to standard output and whether it exited with 0.
std::pair<std::string, bool> inChildProcess(const std::function<bool()>& work)
{
    std::FILE* output = std::tmpfile();
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(output), STDOUT_FILENO);
        const uid_t nobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(3);
        }
        const bool worked = work();
        std::cout.flush();
        _exit(worked ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    std::rewind(output);
    std::string text;
    for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
        text += static_cast<char>(c);
    }
    std::fclose(output);
    return {text, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

class BestTimeStoreTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "data" / "brine-dart" / "best-time";
    const BestTimeStore store{file};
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

void PrintTo(const BrokenCase& broken, std::ostream* out)
{
    *out << broken.name;
}

class BrokenBestTimeTest : public BestTimeStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBestTimeTest, IsReportedInOneLineAndCountsAsNoBest)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << GetParam().contents;
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(capture.text(), "ERROR: '" + file.string() + "' holds no valid best time. Ignoring it.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Contents, BrokenBestTimeTest,
    ::testing::Values(BrokenCase{"Garbage", "fast\n"}, BrokenCase{"Empty", ""},
                      BrokenCase{"HugeFile", std::string(1 << 20, '7')}, BrokenCase{"HugeValue", "1e300\n"},
                      BrokenCase{"Infinite", "inf\n"}, BrokenCase{"NotANumber", "nan\n"},
                      BrokenCase{"Negative", "-12.5\n"}, BrokenCase{"Zero", "0\n"},
                      BrokenCase{"TrailingText", "12.5 s\n"}, BrokenCase{"TwoLines", "12.5\n13.5\n"},
                      BrokenCase{"NulByte", std::string("12.5\0", 5)}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(BestTimeStoreTest, FileThatCannotBeReadIsReportedAndCountsAsNoBest)
{
    fs::create_directories(file);
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(capture.text(), "ERROR: Failed to read the best time from '" + file.string() + "': Is a directory\n");
}

// The process dies after the new time is written and flushed, before the rename: the old best
// stands, whole, and the next save goes through.
TEST_F(BestTimeStoreTest, WriteKilledBeforeTheRenameLeavesTheOldBestIntact)
{
    ASSERT_TRUE(store.save(61.2));
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        store.writeTemporary(40.0);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::vector<std::string> names = namesIn(file.parent_path());
    ASSERT_EQ(names.size(), 2u) << "the best time and the new time the killed write left beside it";
    EXPECT_EQ(readFile(file.parent_path() / names[0]), "40.000\n") << names[0] << ": the write was done";
    EXPECT_EQ(readFile(file), "61.200\n");
    StdoutCapture capture;
    EXPECT_DOUBLE_EQ(store.load().value_or(0.0), 61.2);
    ASSERT_TRUE(store.save(50.0));
    EXPECT_DOUBLE_EQ(store.load().value_or(0.0), 50.0);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(BestTimeStoreTest, DirectoryThatCannotBeMadeIsReportedInOneLine)
{
    scratch.write("data", "a file where the data directory should be");
    StdoutCapture capture;
    EXPECT_FALSE(store.save(61.2));
    EXPECT_EQ(capture.text(), "ERROR: Failed to save the best time to '" + file.string() + "': Not a directory\n");
}

TEST_F(BestTimeStoreTest, DirectoryThatCannotBeWrittenIsReportedInOneLineAndKeepsTheOldBest)
{
    ASSERT_TRUE(store.save(61.2));
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(scratch.path() / "data", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec
                                            | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
    const auto [output, saved] = inChildProcess([this] { return store.save(40.0); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(output, "ERROR: Failed to save the best time to '" + file.string() + "': Permission denied\n");
    EXPECT_EQ(readFile(file), "61.200\n");
    fs::permissions(file.parent_path(), fs::perms::owner_all);
}

TEST(BestTimeStoreNowhereTest, WithoutAnAbsoluteHomeNothingIsReadAndSavingSaysWhy)
{
    const BestTimeStore store{fs::path()};
    StdoutCapture capture;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_FALSE(store.save(61.2));
    EXPECT_EQ(capture.text(),
              "ERROR: Failed to save the best time: neither XDG_DATA_HOME nor HOME is an absolute path\n");
}

struct PlaceCase {
    const char* name;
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
    EXPECT_EQ(BestTimeStore::userFile(GetParam().xdgDataHome, GetParam().home), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, BestTimePlaceTest,
    ::testing::Values(PlaceCase{"DataHome", "/var/d a t a", "/home/ann", "/var/d a t a/brine-dart/best-time"},
                      PlaceCase{"DataHomeUnset", nullptr, "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"DataHomeEmpty", "", "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"DataHomeRelative", "data", "/home/ann", "/home/ann/.local/share/brine-dart/best-time"},
                      PlaceCase{"NoHome", nullptr, nullptr, ""}, PlaceCase{"RelativeHome", "", "ann", ""}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

} // namespace
