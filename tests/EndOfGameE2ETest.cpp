#include "language/GameLanguage.h"
#include "support/FishPilot.h"
#include "support/GameRun.h"
#include "support/MenuLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// A whole lost game on the real binary: the fish steered by mouse and W into three sea mines, in a
// window and in full screen on a monitor without a mode of the configured size, and in German. The
// end text stands in the middle of the window, as wide as its own glyphs ("You Lost..." in English,
// whatever LANGUAGE says under the C locale), and the game ends by itself five seconds later with
// exit code 0.

namespace {

using namespace std::chrono_literals;

// The mines the fish swims through, in order; the paths between them are open water.
const glm::vec3 mines[] = {{20.0f, -32.0f, 47.0f}, {10.0f, -25.0f, 10.0f}, {24.0f, -8.0f, -5.0f}};

struct EndCase {
    std::string name;
    std::string settings;
    glm::ivec2 screen;            // of the game's private X server
    glm::ivec2 window;            // what the game's window should cover
    std::string expectedOutput;   // all the game prints
    std::map<std::string, std::optional<std::string>> environment;  // the game's language variables
    std::string language;         // the catalogue the end text comes from; empty: English
};

// The lost game's end text as the catalogue of `language` has it.
std::string lostTextIn(const std::string& language)
{
    if (language.empty()) {
        return "You Lost...";
    }
    const GameLanguage catalogue(std::string(BRINE_SOURCE_DIR) + "/assets/locale", language);
    return catalogue.lookUp("You Lost...");
}

// How alike two pictures of white text are (whiteOf), laid over each other at their top-left
// corners: the share of their white pixels that both have.
double likeness(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t both = 0;
    std::size_t either = 0;
    for (std::size_t y = 0; y < std::max(a.size(), b.size()); ++y) {
        const std::string& rowA = y < a.size() ? a[y] : "";
        const std::string& rowB = y < b.size() ? b[y] : "";
        for (std::size_t x = 0; x < std::max(rowA.size(), rowB.size()); ++x) {
            const bool inA = x < rowA.size() && rowA[x] == '#';
            const bool inB = x < rowB.size() && rowB[x] == '#';
            both += inA && inB ? 1 : 0;
            either += inA || inB ? 1 : 0;
        }
    }
    return either > 0 ? static_cast<double>(both) / static_cast<double>(either) : 0.0;
}

void PrintTo(const EndCase& endCase, std::ostream* stream)
{
    *stream << endCase.name;
}


bool white(glm::u8vec3 p)
{
    return p.r > 250 && p.g > 250 && p.b > 250;
}

class EndOfGameE2ETest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfGameE2ETest, ThreeMinesLoseTheGameWhichEndsByItselfFiveSecondsLater)
{
    const EndCase& endCase = GetParam();
    GameRun game(endCase.settings, XServer::Private, endCase.screen);
    for (const auto& [name, value] : endCase.environment) {
        game.setEnvironment(name, value);
    }
    if (endCase.environment.contains("LANG")) {
        const std::optional<std::string> made = localeMadeFor(*endCase.environment.at("LANG"), game.workDir());
#if defined(__SANITIZE_ADDRESS__)
        if (made) {
            GTEST_SKIP() << "the C library's newlocale leaks the LOCPATH it reads; scripts/setup makes the locale";
        }
#endif
        game.setEnvironment("LOCPATH", made);
    }
    // The end text as the game's renderer draws it, to hold the shot against.
    const std::string endText = lostTextIn(endCase.language);
    const std::vector<std::string> expected = hudTextPicture(endText, 2.0f);
    const std::vector<std::string> english = hudTextPicture("You Lost...", 2.0f);
    if (!endCase.language.empty()) {
        ASSERT_NE(endText, "You Lost...") << "no " << endCase.language << " catalogue";
        ASSERT_LT(likeness(expected, english), 0.7) << "as the English: the shot could not tell them apart";
    }
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 180s)) << game.output();
    ASSERT_EQ(game.windowSize(), endCase.window);
    FishPilot pilot(game, endCase.settings.find("fullscreen") != std::string::npos);
    // Without the glow the software renderer draws twice as many frames: the run is shorter.
    pilot.tap("F6");
    ASSERT_TRUE(pilot.swimTowards(mines[0])) << game.output();
    ASSERT_TRUE(pilot.swimTowards(mines[1])) << game.output();
    // Into the last mine, the screen watched all the way for the moment the game is lost. The camera
    // hangs back as far as it goes, so that the mines' fire stays small in the middle of the view.
    pilot.face(mines[2]);
    pilot.scroll(-50);
    const glm::ivec2 size = endCase.window;
    const int top = size.y / 2 - 80;
    const int bottom = size.y / 2 + 30;
    const auto leftOfTheMiddle = [&](const Screenshot& shot) {
        return shot.count(size.x / 2 - 250, top, size.x / 2 - 100, bottom, white);
    };
    const auto rightOfTheMiddle = [&](const Screenshot& shot) {
        return shot.count(size.x / 2 + 60, top, size.x / 2 + 250, bottom, white);
    };
    const auto showsTheEndText = [&](const Screenshot& shot) {
        return leftOfTheMiddle(shot) > 300 && rightOfTheMiddle(shot) > 300;
    };
    pilot.press("w");
    Screenshot shot = game.screenshot();
    // A shot holds the X server for a moment: the game draws a frame between two of them.
    for (int look = 0; look < 200 && !showsTheEndText(shot) && game.waitForFrames(game.framesShown() + 1, 60s);
         ++look) {
        shot = game.screenshot();
    }
    const auto decided = std::chrono::steady_clock::now();
    pilot.release("w");

    // The end text alone, in the middle: its pixels reach out on both sides of the centre, on the
    // middle row band, inside the window, as wide as the text's glyphs and nothing white besides.
    ASSERT_EQ(shot.size(), endCase.window);
    EXPECT_GT(leftOfTheMiddle(shot), 300u) << "left half of the text";
    EXPECT_GT(rightOfTheMiddle(shot), 300u) << "right half of the text";
    int first = size.x;
    int last = -1;
    for (int x = 0; x < size.x; ++x) {
        if (shot.count(x, top, x + 1, bottom, white) > 0) {
            first = std::min(first, x);
            last = x;
        }
    }
    EXPECT_GT(first, 0) << "the text reaches the window's left edge";
    EXPECT_LT(last, size.x - 1) << "the text reaches the window's right edge";
    const Screenshot band = shot.crop(0, top, size.x, bottom - top);
    const std::vector<std::string> shown = whiteOf(band.rgb, band.width, band.height);
    EXPECT_GT(likeness(shown, expected), 0.9) << "not '" << endText << "'";
    if (!endCase.language.empty()) {
        EXPECT_LT(likeness(shown, english), 0.7) << "the English text";
    }
    EXPECT_EQ(shot.count(0, 0, 300, size.y / 4, [](glm::u8vec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; }),
              0u)
        << "no health bar once the game is decided";

    // No key, no close: the countdown ends the game.
    const std::optional<int> exitCode = game.waitForExit(60s);
    const auto ended = std::chrono::duration<double>(std::chrono::steady_clock::now() - decided).count();
    EXPECT_EQ(exitCode, 0);
    EXPECT_GT(ended, 4.0) << "seconds from the decision to the end";
    EXPECT_LT(ended, 20.0) << "seconds from the decision to the end";
    EXPECT_EQ(game.output(), endCase.expectedOutput) << "no line at the end, nor before";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EndOfGameE2ETest,
    // A quality named, so that the word to a slow machine stays out of the output checked.
    ::testing::Values(EndCase{"Windowed", "[window]\nwidth=800\nheight=600\n[graphics]\nquality=full\n",
                              defaultPrivateScreen, {800, 600}, "", {{"LANG", "C"}, {"LANGUAGE", "de"}}, ""},
                      EndCase{"FullScreen", "[window]\nfullscreen=true\n[graphics]\nquality=full\n", {1280, 720},
                              {1280, 720}, noIconifying, {}, ""},
                      // The system's language: German, as the locale names it (made here if the
                      // machine lacks it).
                      EndCase{"German", "[window]\nwidth=800\nheight=600\n[graphics]\nquality=full\n",
                              defaultPrivateScreen, {800, 600}, "", {{"LANG", "de_DE.UTF-8"}}, "de"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
