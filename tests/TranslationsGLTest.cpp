#include "app/Game.h"
#include "hud/Hud.h"
#include "hud/Utf8.h"
#include "language/Languages.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"
#include "save/BestRecord.h"
#include "save/WinTime.h"
#include "support/GameTestContext.h"
#include "support/MenuLayout.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Every shipped language in the smallest window a player gets, 640 x 480, in the real game: every
// page of the menu (each choice of the options that have names, a full table of best times, a
// binding's prompt and its longest note), the help card, the end screens with the longest time line
// and the hint each lay every text inside its room, the rooms inside the window, and no text over
// another. Every character of every catalogue has a glyph of the game's font.

namespace {

constexpr glm::vec2 smallWindow{640.0f, 480.0f};
constexpr float slack = 0.5f;  // pixels, for the sums of a layout in floats

bool inside(const MenuBox& inner, const MenuBox& outer)
{
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

float overlap(const MenuBox& a, const MenuBox& b)
{
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    return std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y);
}

std::string describe(const MenuBox& box)
{
    return "(" + std::to_string(box.min.x) + ", " + std::to_string(box.min.y) + ")-(" + std::to_string(box.max.x) +
           ", " + std::to_string(box.max.y) + ")";
}

class TranslationsGLTest : public GameTestContext, public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    TranslationsGLTest()
    {
        startSettings.width = static_cast<int>(smallWindow.x);
        startSettings.height = static_cast<int>(smallWindow.y);
        startSettings.language = GetParam().code;
    }

    // What the menu drew last, every text in its room and apart from the others.
    void expectTextsLaidOut(const std::string& what)
    {
        const MenuRenderer& renderer = *game.menuRenderer;
        EXPECT_TRUE(inside(renderer.panelBox(), MenuBox{{0.0f, 0.0f}, smallWindow})) << what << ": panel " << describe(renderer.panelBox());
        const std::span<const MenuText> texts = renderer.texts();
        ASSERT_FALSE(texts.empty()) << what;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(inside(texts[i].text, texts[i].room))
                << what << ": text " << i << " " << describe(texts[i].text) << " out of its room " << describe(texts[i].room);
            EXPECT_TRUE(inside(texts[i].room, renderer.panelBox())) << what << ": room " << i << " " << describe(texts[i].room);
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_LT(overlap(texts[i].text, texts[j].text), 1.0f)
                    << what << ": texts " << j << " " << describe(texts[j].text) << " and " << i << " " << describe(texts[i].text);
            }
        }
    }

    // Two frames: the panel takes its size from the frame before it, and a new note may take more lines.
    void drawMenu()
    {
        for (int i = 0; i < 2; ++i) {
            game.menuRenderer->render(game.menu->menu, *game.menu, game.menu->texts, {}, 1.0f / 60.0f);
        }
    }

    // Where the glyphs of `line` lie, as the HUD's renderer lays them out.
    MenuBox extentOf(const HudLine& line) const
    {
        MenuBox extent{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const GlyphQuad& quad : game.hud->textRenderer.layoutText(*line.text, line.pen.x, line.pen.y, line.scale)) {
            for (std::size_t i = 0; i < quad.vertices.size(); i += 4) {
                const glm::vec2 corner(quad.vertices[i], quad.vertices[i + 1]);
                extent = {glm::min(extent.min, corner), glm::max(extent.max, corner)};
            }
        }
        return extent;
    }

    void expectInsideTheWindow(const HudLine& line, const std::string& what)
    {
        ASSERT_NE(line.text, nullptr) << what;
        ASSERT_FALSE(line.text->empty()) << what;
        EXPECT_TRUE(inside(extentOf(line), MenuBox{{0.0f, 0.0f}, smallWindow})) << what << ": " << *line.text << " at "
                                                                   << describe(extentOf(line));
    }
};

// Every translation in the catalogue of `language`, as gettext's own msgexec gives them; for
// English the template's texts themselves (msgen).
std::vector<std::string> translationsOf(const std::string& language)
{
    const std::string po = std::string(BRINE_SOURCE_DIR) + "/po/";
    const std::string command = language == "en" ? "msgen '" + po + "brine-dart.pot' | msgexec 0"
                                                 : "msgexec -i '" + po + language + ".po' 0";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> translations(1);
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        if (c == '\0') {
            translations.emplace_back();
        } else {
            translations.back() += static_cast<char>(c);
        }
    }
    translations.pop_back();  // after the last NUL
    return translations;
}

const MenuPage pages[] = {MenuPage::Main,     MenuPage::Options,   MenuPage::Sound, MenuPage::Game,
                          MenuPage::Display,  MenuPage::Controls,  MenuPage::BestTimes, MenuPage::Help};

TEST_P(TranslationsGLTest, EveryPageOfTheMenuAndTheCardLayTheirTextsInsideTheWindow)
{
    frame(1.0f / 60.0f);
    for (int i = 0; i < 10; ++i) {
        game.bestRecord->recordWin(100.0 + 11.1 * i, nullptr);  // a full table of the widest times
    }
    game.bestRecord->waitForSaves();
    game.menu->followPause(true);
    game.menu->update(0.0f);
    Menu& menu = game.menu->menu;
    for (const MenuPage page : pages) {
        openPage(menu, page);
        drawMenu();
        expectTextsLaidOut(std::string("page ") + tr(menu.title()));
    }
    // Every name of the options that show one.
    openPage(menu, MenuPage::Display);
    for (const auto& [option, choices] : {std::pair(MenuOption::Quality, 3), std::pair(MenuOption::FrameCap, 5)}) {
        for (int choice = 0; choice < choices; ++choice) {
            game.menu->setValue(option, static_cast<float>(choice));
            drawMenu();
            expectTextsLaidOut(std::string(infoOf(option).label) + " " + std::to_string(choice));
        }
    }
    // A binding's prompt, then the longest note a binding leaves: a key taken from another action.
    openPage(menu, MenuPage::Controls);
    menu.click(static_cast<int>(Action::Boost));
    drawMenu();
    expectTextsLaidOut("waiting for a key");
    menu.captured(Control{Control::Device::Key, GLFW_KEY_W});
    drawMenu();
    expectTextsLaidOut("note: " + menu.note());
    game.menu->followPause(false);
    game.menuRenderer->renderCard(game.menu->texts, 1.0f / 60.0f);
    expectTextsLaidOut("card");
}

TEST_P(TranslationsGLTest, TheEndScreensTheHintAndTheFrameRateStayInsideTheWindow)
{
    game.hud->showHint("Slow frames? Try Options > Display > Quality", 10.0f);
    frame(1.0f / 60.0f);
    expectInsideTheWindow(game.hud->hintLine(), "hint");
    expectInsideTheWindow({&game.hud->fpsText, {20.0f, 20.0f}, 0.6f}, "frame rate");

    for (const bool won : {false, true}) {
        game.world->won = won;
        game.world->lost = !won;
        // The longest time line there is: a slow win, the best before it, its place the tenth.
        game.hud->showWinTime(WinTime{1234.5, 999.9, false, 10});
        frame(1.0f / 60.0f);
        const std::array<HudLine, 3> lines = game.hud->endLines();
        float above = smallWindow.y;  // the lowest pixel of the line above, from the bottom
        for (const HudLine& line : lines) {
            if (line.text == nullptr) {
                continue;
            }
            expectInsideTheWindow(line, won ? "won" : "lost");
            EXPECT_LT(extentOf(line).max.y, above) << *line.text << " over the line above it";
            above = extentOf(line).min.y;
        }
        EXPECT_EQ(lines[1].text != nullptr, won);
    }
}

TEST_P(TranslationsGLTest, EveryCharacterOfTheCatalogueHasAGlyph)
{
    const std::vector<std::string> translations = translationsOf(GetParam().code);
    ASSERT_GT(translations.size(), 100u);
    // The header comes first: the catalogue's own description, never shown.
    for (std::size_t i = 1; i < translations.size(); ++i) {
        for (const char32_t code : decodeUtf8(translations[i])) {
            EXPECT_TRUE(game.hud->textRenderer.hasGlyph(code))
                << "U+" << std::hex << static_cast<unsigned>(code) << " in '" << translations[i] << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationsGLTest, ::testing::ValuesIn(shippedLanguageTable),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& info) {
                             return std::string(info.param.code);
                         });

} // namespace
