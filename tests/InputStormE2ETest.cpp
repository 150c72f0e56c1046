#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <vector>

// The real game under a storm of desktop input: random keys tapped and held, the function keys
// pressed and let go in odd orders and held across each other, the wheel spun, the mouse dragged
// with every button, inside the window and past its edges. The game must keep drawing, print no
// failure, and still end on Escape with exit code 0.

namespace {

using namespace std::chrono_literals;

constexpr unsigned stormSeed = 4711;
constexpr int bursts = 8;
constexpr int actionsPerBurst = 30;

const std::vector<std::string> functionKeys = {"F1", "F2", "F3", "F4", "F5", "F6"};
// Everything but Escape, which would end the game before the storm is over.
const std::vector<std::string> otherKeys = {
    "w", "a", "s", "d", "space", "w", "s", "q", "e", "x", "z", "1", "9", "Return", "Tab", "BackSpace", "Up",
    "Down", "Left", "Right", "Shift_L", "Control_L", "Alt_L", "Super_L", "F7", "F9", "F12", "KP_Add", "Delete"};

// Chains of xdotool commands, drawn from a seeded generator.
class InputStorm {
public:
    InputStorm(unsigned seed, std::string window, glm::ivec2 size)
        : random(seed), window(std::move(window)), size(size)
    {
    }

    std::string burst()
    {
        std::ostringstream chain;
        for (int i = 0; i < actionsPerBurst; ++i) {
            chain << action() << " ";
            if (pick(3) == 0) {
                chain << "sleep 0.0" << pick(10) << " ";  // let a frame or two happen in between
            }
        }
        return chain.str();
    }

    // Lets go of every key and button still held.
    std::string calm()
    {
        std::ostringstream chain;
        for (const std::string& key : held) {
            chain << "keyup " << key << " ";
        }
        held.clear();
        chain << "mouseup 1 mouseup 2 mouseup 3";
        return chain.str();
    }

private:
    std::string action()
    {
        switch (pick(8)) {
        case 0: return tap(otherKeys[pick(otherKeys.size())]);
        case 1: return holdOrRelease(otherKeys[pick(otherKeys.size())]);
        case 2: return functionKeysInOddOrder();
        case 3: return holdOrRelease(functionKeys[pick(functionKeys.size())]);
        case 4: return wheel();
        case 5: return drag();
        case 6: return moveTo(somewhere());
        default: return "click " + std::to_string(1 + pick(3));
        }
    }

    static std::string tap(const std::string& key) { return "keydown " + key + " keyup " + key; }

    std::string holdOrRelease(const std::string& key)
    {
        const bool wasHeld = held.erase(key) > 0;
        if (!wasHeld) {
            held.insert(key);
        }
        return (wasHeld ? "keyup " : "keydown ") + key;
    }

    // All six down in one order, up in another, some pressed twice as a held key repeats.
    std::string functionKeysInOddOrder()
    {
        std::vector<std::string> down = functionKeys;
        std::vector<std::string> up = functionKeys;
        std::shuffle(down.begin(), down.end(), random);
        std::shuffle(up.begin(), up.end(), random);
        std::ostringstream chain;
        for (const std::string& key : down) {
            chain << "keydown " << key << " ";
            if (pick(3) == 0) {
                chain << "keydown " << key << " ";
            }
        }
        for (const std::string& key : up) {
            chain << "keyup " << key << " ";
            held.erase(key);
        }
        return chain.str();
    }

    std::string wheel()
    {
        std::ostringstream chain;
        chain << "click --delay 20 --repeat " << 1 + pick(8) << " " << (pick(2) == 0 ? 4 : 5);
        return chain.str();
    }

    std::string drag()
    {
        const size_t button = 1 + pick(3);
        std::ostringstream chain;
        chain << moveTo(somewhere()) << " mousedown " << button;
        for (size_t step = pick(6); step < 6; ++step) {
            chain << " " << moveTo(somewhere());
        }
        chain << " mouseup " << button;
        return chain.str();
    }

    // A point in the window or up to half its size beyond an edge, in window pixels.
    glm::ivec2 somewhere()
    {
        return {static_cast<int>(pick(2 * size.x)) - size.x / 2, static_cast<int>(pick(2 * size.y)) - size.y / 2};
    }

    std::string moveTo(glm::ivec2 point)
    {
        std::ostringstream command;
        command << "mousemove --window " << window << " -- " << point.x << " " << point.y;
        return command.str();
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    std::mt19937 random;
    std::string window;
    glm::ivec2 size;
    std::set<std::string> held;
};

struct StormCase {
    std::string name;
    std::string settings;
    std::string tolerated{};  // a GLFW error line this mode may print
};

void PrintTo(const StormCase& stormCase, std::ostream* stream)
{
    *stream << stormCase.name;
}

bool looksLikeAFailure(const std::string& line, const std::string& tolerated)
{
    if (!tolerated.empty() && line.rfind(tolerated, 0) == 0) {
        return false;
    }
    for (const char* sign : {"ERROR", "rror", "ailed", "Sanitizer", "runtime error"}) {
        if (line.find(sign) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class InputStormE2ETest : public ::testing::TestWithParam<StormCase> {};

TEST_P(InputStormE2ETest, KeepsDrawingThroughTheStormAndEndsOnEscape)
{
    GameRun game(GetParam().settings, XServer::Private);
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 120s)) << game.output();
    InputStorm storm(stormSeed, game.windowId(), game.windowSize());
    for (int i = 0; i < bursts; ++i) {
        game.sendInput(storm.burst());
        ASSERT_TRUE(game.running()) << "after burst " << i << "\n" << game.output();
    }
    game.sendInput(storm.calm());
    const int framesAfterStorm = game.framesShown();
    EXPECT_TRUE(game.waitForFrames(framesAfterStorm + 10, 120s)) << "the game stopped drawing";
    ASSERT_TRUE(game.running()) << game.output();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    std::istringstream output(game.output());
    for (std::string line; std::getline(output, line);) {
        EXPECT_FALSE(looksLikeAFailure(line, GetParam().tolerated)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, InputStormE2ETest,
                         ::testing::Values(StormCase{"Windowed", "[window]\nwidth=400\nheight=300\n"},
                                           // Without a window manager GLFW cannot iconify a full-screen
                                           // window that loses the focus, and reports it.
                                           StormCase{"FullScreen", "[window]\nwidth=400\nheight=300\nfullscreen=on\n",
                                                     "GLFW error 65544: X11: Iconification of full screen windows"}),
                         [](const ::testing::TestParamInfo<StormCase>& info) { return info.param.name; });

} // namespace
