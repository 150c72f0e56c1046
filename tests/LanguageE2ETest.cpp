#include "support/GameRun.h"
#include "support/MenuLayout.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// The texts' language on the real binary. Named in the settings, French titles and items the
// pause's menu from its first frame, where the English game (the C locale) shows its own; chosen on
// the Options page, the next language shows at once and is kept in the settings file.

namespace {

using namespace std::chrono_literals;

// A quality named keeps the word to a slow machine out of the output checked.
const std::string windowSettings = "[window]\nwidth=800\nheight=600\n[graphics]\nquality=full\n";

class LanguageE2ETest : public ::testing::Test {
protected:
    // The game started with `settings`, paused on the menu's main page; the shot of it.
    Screenshot pausedMenu(GameRun& game)
    {
        game.start();
        EXPECT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_TRUE(game.waitForFrames(3, 180s)) << game.output();
        keys(game, {"F6", "p"});  // without the glow the software renderer draws twice as many frames
        return game.screenshot();
    }

    // Keys one after another, each handled before the next: the menu acts as a key goes down.
    void keys(GameRun& game, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            game.tapKey(name);
            ASSERT_TRUE(game.waitForFrames(game.framesShown() + 2, 120s)) << "the game stopped drawing";
        }
    }

    // The menu's page from its title to its last item, where the texts are.
    Screenshot pageOf(const Screenshot& shot) const
    {
        const float font = items[0].max.y - items[0].min.y;
        const int top = static_cast<int>(items.front().min.y - 2.5f * font);
        const int bottom = static_cast<int>(items.back().max.y);
        return shot.crop(static_cast<int>(items[0].min.x), top, static_cast<int>(items[0].max.x - items[0].min.x),
                         bottom - top);
    }

    // The share of the text's pixels that differ between two shots of the page: the white of the
    // menu's words, which the scene behind the panel never reaches.
    double textChange(const Screenshot& a, const Screenshot& b) const
    {
        const Screenshot first = pageOf(a);
        const Screenshot second = pageOf(b);
        if (first.size() != second.size() || first.rgb.empty()) {
            return -1.0;
        }
        const auto white = [](glm::u8vec3 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
        std::size_t differing = 0;
        std::size_t text = 0;
        for (std::size_t i = 0; i < first.rgb.size(); ++i) {
            differing += white(first.rgb[i]) != white(second.rgb[i]) ? 1 : 0;
            text += white(first.rgb[i]) || white(second.rgb[i]) ? 1 : 0;
        }
        return static_cast<double>(differing) / static_cast<double>(std::max<std::size_t>(text, 1));
    }

    const std::vector<MenuBox> items = mainPageItemBoxes({800, 600});
};

TEST_F(LanguageE2ETest, TheSettingsLanguageTitlesTheMenuAndTheMenuChangesItAtOnce)
{
    GameRun english(windowSettings, XServer::Private);
    const Screenshot englishMenu = pausedMenu(english);
    english.tapKey("Escape");
    EXPECT_EQ(english.waitForExit(60s), 0);

    GameRun french(windowSettings + "[game]\nlanguage = fr\n", XServer::Private);
    const Screenshot frenchMenu = pausedMenu(french);
    ASSERT_EQ(frenchMenu.size(), englishMenu.size());
    // Two shots of one page tell apart only what changed on it, not the water moving behind it.
    keys(french, {"Down", "Up"});
    EXPECT_LT(textChange(french.screenshot(), frenchMenu), 0.05) << "the same page";
    EXPECT_GT(textChange(frenchMenu, englishMenu), 0.3) << "the title and items in French";

    // Options, then its Language: the next language after French is Italian.
    keys(french, {"Down", "Down", "Return", "Down", "Down", "Down"});
    const Screenshot before = french.screenshot();
    keys(french, {"Right"});
    const Screenshot after = french.screenshot();
    EXPECT_GT(textChange(after, before), 0.3) << "the page in Italian at once";
    french.tapKey("Escape");
    EXPECT_EQ(french.waitForExit(60s), 0);
    const std::string kept = readFile(french.workDir() / "assets/settings.ini");
    EXPECT_NE(kept.find("language = it\n"), std::string::npos) << kept;
    EXPECT_EQ(french.output(), "");
    EXPECT_EQ(english.output(), "");
}

} // namespace
