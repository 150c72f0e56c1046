#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The game under a limit on its address space, as `prlimit --as` or a memory-starved account sets
// one. From about 435 MiB up every model loads; below that, imports fail one by one with their
// line, and the game plays on in an emptier tank and ends as usual. With sound, whose threads and
// codecs take about 30 MiB, the driver itself runs out below about 416 MiB (LLVM aborts while
// compiling a shader), which the game cannot help; so the starved game here plays silent, as on a
// machine without an audio device, and says so.

namespace {

using namespace std::chrono_literals;

constexpr rlim_t mebibyte = rlim_t{1} << 20;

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

struct Limit {
    std::string name;
    rlim_t bytes;
    bool everyModel;  // every model loads, with sound: nothing is reported
};

void PrintTo(const Limit& limit, std::ostream* stream)
{
    *stream << limit.name;
}

class MemoryLimitE2ETest : public ::testing::TestWithParam<Limit> {};

TEST_P(MemoryLimitE2ETest, TheGamePlaysAndEndsCleanly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any such limit";
#endif
    GameRun game("", XServer::Private);  // the default 800 x 800 window
    game.limitAddressSpace(GetParam().bytes);
    if (!GetParam().everyModel) {
        game.setEnvironment("ALSOFT_DRIVERS", "none");
    }
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_TRUE(game.waitForFrames(5, 120s)) << game.output();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output().substr(0, 3000);
    const std::string output = game.output();
    if (GetParam().everyModel) {
        EXPECT_EQ(output, "");
    } else {
        EXPECT_NE(output.find("\nSound is off: no audio device\n"), std::string::npos) << output.substr(0, 3000);
        EXPECT_NE(output.find("ERROR::ASSIMP:: std::bad_alloc\n"), std::string::npos) << output.substr(0, 3000);
        EXPECT_TRUE(onlyResourceFailures(output)) << output.substr(0, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryLimitE2ETest,
                         ::testing::Values(Limit{"EnoughForEveryModel", 480 * mebibyte, true},
                                           Limit{"TooLittleForSomeModels", 410 * mebibyte, false}),
                         [](const ::testing::TestParamInfo<Limit>& info) { return info.param.name; });

} // namespace
