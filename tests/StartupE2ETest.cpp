#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

using DisplayConnection = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// A connection of the test's own to the display the game runs on.
DisplayConnection openDisplay()
{
    return {XOpenDisplay(nullptr), &XCloseDisplay};
}

// The smallest and largest size the window asks the window manager to allow; zero where it sets none.
struct SizeLimits {
    glm::ivec2 smallest{0};
    glm::ivec2 largest{0};
};

SizeLimits sizeLimitsOf(const std::string& windowId)
{
    const DisplayConnection display = openDisplay();
    SizeLimits limits;
    XSizeHints hints{};
    long supplied = 0;
    if (display && XGetWMNormalHints(display.get(), std::stoul(windowId), &hints, &supplied) != 0) {
        if ((hints.flags & PMinSize) != 0) {
            limits.smallest = {hints.min_width, hints.min_height};
        }
        if ((hints.flags & PMaxSize) != 0) {
            limits.largest = {hints.max_width, hints.max_height};
        }
    }
    return limits;
}

// Whether some other client holds the pointer: then no one else can grab it.
bool pointerHeldByAnotherClient()
{
    const DisplayConnection display = openDisplay();
    const int result = XGrabPointer(display.get(), DefaultRootWindow(display.get()), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
    if (result == GrabSuccess) {
        XUngrabPointer(display.get(), CurrentTime);
    }
    return result == AlreadyGrabbed;
}

// Starts the game with DISPLAY set to `value`, or unset for none; the test's own stays as it was.
void startWithDisplay(GameRun& game, const std::optional<std::string>& value)
{
    const char* own = std::getenv("DISPLAY");
    const std::optional<std::string> kept = own != nullptr ? std::optional<std::string>(own) : std::nullopt;
    if (value) {
        setenv("DISPLAY", value->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    game.start();
    if (kept) {
        setenv("DISPLAY", kept->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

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

TEST(StartupE2ETest, TheWindowCannotBeResized)
{
    GameRun game("[window]\nwidth=640\nheight=360\n");
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const SizeLimits limits = sizeLimitsOf(game.windowId());
    EXPECT_EQ(limits.smallest, glm::ivec2(640, 360));
    EXPECT_EQ(limits.largest, glm::ivec2(640, 360));
    EXPECT_EQ(game.windowSize(), glm::ivec2(640, 360));
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
}

TEST(StartupE2ETest, AResizableWindowLeavesItsSizeFree)
{
    GameRun game("[game]\nhints=false\n[window]\nwidth=640\nheight=360\nresizable=true\n");
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const SizeLimits limits = sizeLimitsOf(game.windowId());
    EXPECT_EQ(limits.smallest, glm::ivec2(0, 0));
    EXPECT_EQ(limits.largest, glm::ivec2(0, 0));
    EXPECT_EQ(game.windowSize(), glm::ivec2(640, 360));
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
}

struct CursorCase {
    const char* label;
    const char* settings;
    bool captured;
};

void PrintTo(const CursorCase& cursor, std::ostream* out)
{
    *out << cursor.label;
}

class StartupCursorE2ETest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(StartupCursorE2ETest, FullScreenCapturesThePointerOnceFocusedAWindowLeavesItFree)
{
    GameRun game(GetParam().settings);
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 60s)) << game.output();
    // Without a window manager the window has the focus only once given it; the game takes the
    // pointer when it sees the focus arrive, in its next frames.
    game.sendInput("");
    ASSERT_TRUE(game.waitForFrames(game.framesShown() + 5, 60s)) << game.output();
    EXPECT_EQ(pointerHeldByAnotherClient(), GetParam().captured);
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartupCursorE2ETest,
                         ::testing::Values(CursorCase{"fullScreen", "[window]\nfullscreen=true\n", true},
                                           CursorCase{"window", "[window]\nfullscreen=false\n", false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct NoDisplayCase {
    const char* label;
    std::optional<std::string> display;
};

void PrintTo(const NoDisplayCase& noDisplay, std::ostream* out)
{
    *out << noDisplay.label;
}

class StartupWithoutDisplayE2ETest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(StartupWithoutDisplayE2ETest, GlfwCannotStartAndTheGameEndsWithExitCodeOne)
{
    GameRun game("");
    startWithDisplay(game, GetParam().display);
    EXPECT_EQ(game.waitForExit(30s), 1) << "standard input is no terminal, so there is no wait";
    const std::string output = game.output();
    const std::string failure = "ERROR: Failed to init GLFW\n";
    ASSERT_GE(output.size(), failure.size()) << output;
    EXPECT_EQ(output.substr(output.size() - failure.size()), failure) << "the last line: " << output;
}

INSTANTIATE_TEST_SUITE_P(Displays, StartupWithoutDisplayE2ETest,
                         ::testing::Values(NoDisplayCase{"unset", std::nullopt},
                                           NoDisplayCase{"garbled", std::string("no-display-here")}),
                         [](const auto& info) { return std::string(info.param.label); });

// A user at their process limit gets no second thread: the game, which imports its models ahead on
// one, imports each where it is placed instead and starts as usual. OpenAL cannot start the thread
// it mixes on either: the game says so and plays silent.
TEST(StartupE2ETest, AUserWithNoThreadToSpareStillPlays)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root: runs the game as another user, held to one process";
    }
    GameRun game(std::nullopt, XServer::Private);
    game.runAs(61003, 61003);  // a user with no other process
    game.setEnvironment("LP_NUM_THREADS", "0");  // the renderer draws on the game's thread
    // The sanitizers' leak check stops the world from a thread of its own at exit.
    game.setEnvironment("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
    // Inherited by the game; it binds the user the game runs as, not this root process.
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_NPROC, &kept), 0);
    rlimit oneProcess = kept;
    oneProcess.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_NPROC, &oneProcess), 0);
    game.start();
    ASSERT_EQ(setrlimit(RLIMIT_NPROC, &kept), 0);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_TRUE(game.waitForFrames(3, 120s)) << game.output();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output(), "ERROR: Failed to load 'assets/settings.ini'. Using default values instead.\n"
                             "Sound is off: no audio context\n")
        << "no other line";
}

} // namespace
