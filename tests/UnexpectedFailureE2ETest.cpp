#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A failure nothing in the game expects, an exception from a library during start-up, still ends the
// game in order: the physics torn down and GLFW terminated while unwinding (the sanitizer run
// would report the physics' memory otherwise), then one line and exit code 1 instead of an abort.

namespace {

using namespace std::chrono_literals;

struct ThrownText {
    std::string name;
    std::optional<std::string> text;  // the exception's text; none: the preloaded importer's own
    std::string line;                 // what the game prints
};

void PrintTo(const ThrownText& thrown, std::ostream* stream)
{
    *stream << thrown.name;
}

class UnexpectedFailureE2ETest : public ::testing::TestWithParam<ThrownText> {};

TEST_P(UnexpectedFailureE2ETest, AnExceptionDuringStartupEndsWithOneLineAndExitCodeOne)
{
    GameRun game("[window]\nwidth=320\nheight=240\n", XServer::Private);
    game.preload(BRINE_FAILING_IMPORT);
    game.setEnvironment("BRINE_FAILING_IMPORT_TEXT", GetParam().text);
    game.start();
    EXPECT_EQ(game.waitForExit(60s), 1) << game.output();
    EXPECT_EQ(game.output(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnexpectedFailureE2ETest,
    ::testing::Values(ThrownText{"WithItsText", std::nullopt, "ERROR: the model importer gave up\n"},
                      // A reason without words is a failure all the same.
                      ThrownText{"WithoutText", "", "ERROR: an unexpected failure without a description\n"}),
    [](const ::testing::TestParamInfo<ThrownText>& info) { return info.param.name; });

} // namespace
