#include "app/Game.h"
#include "app/Settings.h"
#include "hud/Hud.h"
#include "support/GameTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Ten seconds of play below 25 frames a second at the whole picture tell the player, once, on
// screen and in one line, where the cheaper pictures are; not a player who chose a quality, nor one
// who turned the hints off.

namespace {

constexpr float slowFrame = 0.125f;  // 8 frames a second, a time a float holds exactly
const std::string toldLine = "Frames are slow (8 a second): [graphics] quality = balanced or fast in the settings "
                             "file, or Quality on the menu's Display page, makes them smoother.\n";

struct HintCase {
    const char* name;
    bool hints;          // [game] hints
    bool qualityChosen;  // the settings file names a quality (full)
    bool told;
};

void PrintTo(const HintCase& c, std::ostream* out)
{
    *out << c.name;
}

class SlowFramesHintGLTest : public GameTestContext, public ::testing::WithParamInterface<HintCase> {
protected:
    SlowFramesHintGLTest()
    {
        startSettings.showHints = GetParam().hints;
        startSettings.qualityChosen = GetParam().qualityChosen;
    }

    // White pixels of the hint's band, around 78 % of the height up the middle of the window.
    long hintPixels()
    {
        const int width = game.frameSize.x;
        const int bandLow = game.frameSize.y * 74 / 100;
        const int bandHigh = game.frameSize.y * 82 / 100;
        long white = 0;
        for (int y = bandLow; y < bandHigh; ++y) {
            for (int x = width / 10; x < width * 9 / 10; ++x) {
                const glm::u8vec4 p = lastImage[static_cast<size_t>(y) * width + x];
                white += p.r > 220 && p.g > 220 && p.b > 220;
            }
        }
        return white;
    }
};

TEST_P(SlowFramesHintGLTest, TenSlowSecondsOfPlayTellOnceUnlessChosenOrQuiet)
{
    StdoutCapture capture;
    frame(slowFrame);
    // The tenth slow second ends on frame 80 of play.
    for (int i = 1; i < 79; ++i) {
        frame(slowFrame, {}, false);
    }
    EXPECT_EQ(capture.text(), "") << "nine seconds and more are not yet ten";
    frame(slowFrame);
    const long shown = hintPixels();
    // The same frame without what the HUD was told to show.
    const float hintLeft = game.hud->hintTime;
    game.hud->hintTime = 0.0f;
    redraw();
    const long unshown = hintPixels();
    game.hud->hintTime = hintLeft;
    for (int i = 0; i < 200; ++i) {
        frame(slowFrame, {}, false);
    }
    if (GetParam().told) {
        EXPECT_EQ(capture.text(), toldLine);
        EXPECT_GT(shown, unshown + 300) << "the hint's white letters";
        EXPECT_EQ(game.hud->hintTime, 0.0f) << "gone after its seconds";
    } else {
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(shown, unshown);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SlowFramesHintGLTest,
                         ::testing::Values(HintCase{"NoQualityChosen", true, false, true},
                                           HintCase{"FullChosen", true, true, false},
                                           HintCase{"HintsOff", false, false, false}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

} // namespace
