#include "support/GameRun.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

// The game under a limit on its address space, as `prlimit --as` or a memory-starved account sets
// one. Each limit is taken from what the game itself needs, measured by a run without a limit:
// with room for that every model loads and nothing is reported; just below it, imports fail one by
// one with their line, and the game plays on in an emptier tank and ends as usual. The starved game
// plays silent, as on a machine without an audio device, and says so: with sound, the driver may
// run out itself (LLVM aborts while compiling a shader), which the game cannot help.

namespace {

using namespace std::chrono_literals;

constexpr rlim_t mebibyte = rlim_t{1} << 20;
// The model importer takes a fresh line buffer of this size for every file: the largest single
// piece of address space the game asks for while it starts.
constexpr rlim_t importBuffer = 16 * mebibyte;
constexpr rlim_t threadStack = 8 * mebibyte;  // what each thread reserves, by default
const std::string silentLine = "Sound is off: no audio device\n";

// Whether every line is one the game prints for a resource it could not make.
bool onlyResourceFailures(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const bool known = line.starts_with("ERROR::ASSIMP:: ") || line == "Loading texture failed!"
                           || line.starts_with("Texture failed to load at path: ") || line == "Failed to load texture"
                           || line.ends_with("Framebuffer not complete!") || line.starts_with("OpenGL Error: ")
                           || line.starts_with(" [Source = ") || line == "Sound is off: no audio device";
        if (!known) {
            return false;
        }
    }
    return true;
}

// How a game went: started, five frames shown, closed with Escape.
struct Played {
    bool showedFrames = false;
    std::optional<int> exitCode;
    std::string output;
    rlim_t peakAddressSpace = 0;  // bytes: the most the game held until Escape
};

// The most address space the process of the game's window has held so far.
rlim_t peakAddressSpaceOf(const GameRun& game)
{
    const std::string pid = runCommand(game.onDisplay("xdotool getwindowpid " + game.windowId()));
    std::istringstream status(readFile("/proc/" + pid.substr(0, pid.find('\n')) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmPeak:")) {
            return std::stoull(line.substr(7)) * 1024;  // given in kB
        }
    }
    return 0;
}

// One game at the default 800 x 800 window on a private X server, with at most `limit` bytes of
// address space if given; `silent`: without an audio device.
Played play(std::optional<rlim_t> limit, bool silent)
{
    GameRun game("", XServer::Private);
    if (limit) {
        game.limitAddressSpace(*limit);
    }
    if (silent) {
        game.setEnvironment("ALSOFT_DRIVERS", "none");
    }
    game.start();
    Played played;
    if (game.waitForWindow()) {
        played.showedFrames = game.waitForFrames(5, 120s);
        played.peakAddressSpace = peakAddressSpaceOf(game);
        game.tapKey("Escape");
    }
    played.exitCode = game.waitForExit(60s);
    played.output = game.output();
    return played;
}

// The driver's compiler ran out before the game did: it aborts the process, which no game can help.
bool driverRanOut(const Played& played)
{
    return played.output.find("LLVM ERROR: Unable to allocate section memory") != std::string::npos;
}

std::string mebibytes(rlim_t bytes)
{
    return std::to_string(bytes / mebibyte) + " MiB";
}

class MemoryLimitE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves far more address space than any such limit";
#endif
    }
};

TEST_F(MemoryLimitE2ETest, EnoughForEveryModelReportsNothing)
{
    const Played unlimited = play(std::nullopt, false);
    ASSERT_TRUE(unlimited.showedFrames) << unlimited.output;
    ASSERT_EQ(unlimited.exitCode, 0) << unlimited.output;
    ASSERT_EQ(unlimited.output, "");
    ASSERT_GT(unlimited.peakAddressSpace, 0u);
    // A run may need more than another's peak: the peaks of runs differ by an import buffer
    // (whether the last import still holds its buffer at that moment), and the moment a thread
    // reserves its stack moves against the rest (a mebibyte above a run's peak, OpenAL's event
    // thread could not start). Room for one more buffer and for the stacks of OpenAL's two threads
    // covers both.
    const rlim_t limit = unlimited.peakAddressSpace + importBuffer + 2 * threadStack;
    const Played limited = play(limit, false);
    EXPECT_TRUE(limited.showedFrames) << mebibytes(limit) << ": " << limited.output;
    EXPECT_EQ(limited.exitCode, 0) << mebibytes(limit) << ": " << limited.output.substr(0, 3000);
    EXPECT_EQ(limited.output, "") << mebibytes(limit);
}

TEST_F(MemoryLimitE2ETest, TooLittleForSomeModelsPlaysOnWithoutThem)
{
    const Played unlimited = play(std::nullopt, true);
    ASSERT_TRUE(unlimited.showedFrames) << unlimited.output;
    ASSERT_EQ(unlimited.exitCode, 0) << unlimited.output;
    ASSERT_EQ(unlimited.output, silentLine);
    ASSERT_GT(unlimited.peakAddressSpace, 0u);
    // Down from above the peak, half an import buffer at a time, to the first limit at which the
    // game goes short. The imports' buffers, the largest pieces asked for, are the first to find no
    // room; a step of half a buffer stops within half a buffer of the need, before the smaller
    // pieces of the driver, which it cannot do without, run short as well. One run's peak can lie
    // an import buffer and more below another's (see above): starting just below it, every limit
    // tried may already be short for the driver, so the descent starts two buffers above it.
    const rlim_t highest = unlimited.peakAddressSpace + 2 * importBuffer;
    constexpr int steps = 9;
    for (int step = 0; step <= steps; ++step) {
        const rlim_t limit = highest - static_cast<rlim_t>(step) * (importBuffer / 2);
        // The model files are imported on a thread of their own while the driver compiles the
        // shaders: which of the two first finds the limit in its way depends on their timing, and
        // on a busy machine the driver's compiler now and then does. That run says nothing of the
        // game; the same limit is tried again, twice at most.
        Played limited = play(limit, true);
        for (int retry = 0; retry < 2 && driverRanOut(limited); ++retry) {
            limited = play(limit, true);
        }
        const std::string output = limited.output.substr(0, 3000);
        EXPECT_TRUE(limited.showedFrames) << mebibytes(limit) << ": " << output;
        EXPECT_EQ(limited.exitCode, 0) << mebibytes(limit) << ": " << output;
        if (limited.output == silentLine) {
            continue;  // still room for everything
        }
        EXPECT_NE(("\n" + limited.output).find("\n" + silentLine), std::string::npos)
            << mebibytes(limit) << ": " << output;
        EXPECT_NE(limited.output.find("ERROR::ASSIMP:: std::bad_alloc\n"), std::string::npos)
            << mebibytes(limit) << ": " << output;
        EXPECT_TRUE(onlyResourceFailures(limited.output)) << mebibytes(limit) << ": " << output;
        return;
    }
    FAIL() << "no limit down to " << mebibytes(highest - rlim_t{steps} * (importBuffer / 2))
           << ", below the game's peak of " << mebibytes(unlimited.peakAddressSpace) << ", starved an import";
}

} // namespace
