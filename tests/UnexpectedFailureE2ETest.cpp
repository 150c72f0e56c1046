#include "support/GameRun.h"

#include <gtest/gtest.h>

// A failure nothing in the game expects, an exception from a library during start-up, still ends the
// game in order: the physics torn down and GLFW terminated while unwinding (the sanitizer run
// would report the physics' memory otherwise), then one line and exit code 1 instead of an abort.

namespace {

using namespace std::chrono_literals;

TEST(UnexpectedFailureE2ETest, AnExceptionDuringStartupEndsWithItsLineAndExitCodeOne)
{
    GameRun game("[window]\nwidth=320\nheight=240\n", XServer::Private);
    game.preload(BRINE_FAILING_IMPORT);
    game.start();
    EXPECT_EQ(game.waitForExit(60s), 1) << game.output();
    EXPECT_EQ(game.output(), "ERROR: the model importer gave up\n");
}

} // namespace
