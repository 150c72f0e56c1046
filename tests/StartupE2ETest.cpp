#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace std::chrono_literals;

TEST(StartupE2ETest, WithoutSettingsFileOpensTheDefaultWindowAndEscapeEndsIt)
{
    GameRun game(std::nullopt);
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowName(), "Brine Dart");
    EXPECT_EQ(game.windowSize(), glm::ivec2(800, 800));
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
    EXPECT_EQ(game.output().rfind("ERROR: Failed to load 'assets/settings.ini'. Using default values instead.\n", 0),
              0u)
        << game.output();
}

TEST(StartupE2ETest, SettingsChooseSizeAndTitle)
{
    GameRun game("[window]\nwidth=640\nheight=360\ntitle=Brine Test Tank\n");
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowName(), "Brine Test Tank");
    EXPECT_EQ(game.windowSize(), glm::ivec2(640, 360));
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
    EXPECT_EQ(game.output().find("ERROR: Failed to load"), std::string::npos) << game.output();
}

TEST(StartupE2ETest, FullScreenCoversThePrimaryMonitor)
{
    GameRun game("[window]\nfullscreen=true\nwidth=800\nheight=600\n");
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    glm::ivec2 screen{0, 0};
    std::sscanf(runCommand("xdotool getdisplaygeometry").c_str(), "%d %d", &screen.x, &screen.y);
    // The virtual display offers one video mode, its own size, which the game's request snaps to.
    EXPECT_EQ(game.windowSize(), screen);
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
}

TEST(StartupE2ETest, RefusedWindowSizeEndsWithTheGlfwLineThenTheError)
{
    GameRun game("[window]\nwidth=0\nheight=600\n");
    game.start();
    EXPECT_EQ(game.waitForExit(30s), 1) << "standard input is no terminal, so there is no wait";
    const std::string output = game.output();
    const size_t glfwLine = output.find("GLFW error 65540: ");
    const size_t errorLine = output.find("ERROR: Failed to create window\n");
    ASSERT_NE(glfwLine, std::string::npos) << output;
    ASSERT_NE(errorLine, std::string::npos) << output;
    EXPECT_LT(glfwLine, errorLine);
}

} // namespace
