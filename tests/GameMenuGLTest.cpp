/*
 * Plays the whole game through its window callbacks and simulated frames, and checks what the menu
 * changes in it. The pause opens the menu, keys or a fed gamepad move through its pages, and each
 * test compares the game's live objects and settings with the settings file on disk. Saves are
 * waited for before the file is read. The fixtures stack: each constructor adjusts the start
 * settings or the stored data before SetUp runs, and the help card tests build on the menu fixture
 * that way.
 */
#include "app/FrameLimiter.h"
#include "app/Game.h"
#include "app/GameClock.h"
#include "app/Settings.h"
#include "audio/GameSounds.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "input/Gamepad.h"
#include "input/Input.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"
#include "render/Bloom.h"
#include "save/BestRecord.h"
#include "support/FedGamepad.h"
#include "support/GameTestContext.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>


// The menu in the whole game: the pause shows it, the keys and a gamepad drive it, its changes are
// applied at once and kept in the settings file the game read, and a first start shows the help card.

namespace {

constexpr float frameTime = 1.0f / 60.0f;

class GameMenuGLTest : public GameTestContext {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the path is in place by the time
    // the base class sets up.
    GameMenuGLTest() { startSettings.file = settingsFile; }

    void SetUp() override
    {
        GameTestContext::SetUp();
        onFocus(window(), GLFW_TRUE);
    }

    // Press and release both arrive before the single frame that follows, so one call is a
    // complete tap and leaves no key held for the next.
    void key(int code)
    {
        onKey(window(), code, 0, GLFW_PRESS, 0);
        onKey(window(), code, 0, GLFW_RELEASE, 0);
        frame(frameTime, {}, false);
    }
    Menu& menu() { return game.menu->menu; }
    const char* chosenLabel() { return menu().items()[static_cast<std::size_t>(menu().selected())].label; }

    // A file with the player's comments and an entry the game does not know.
    const std::string handEdited = "# mine\n[audio]\nvolume = 0.8   ; loud enough\n\n[mods]\nshark = yes\n";
    // The order of these members matters: settingsFile is initialised by writing handEdited
    // through files, so both must be declared above it.
    ScratchDirectory files;
    const std::string settingsFile = files.write("settings.ini", handEdited);
};

TEST_F(GameMenuGLTest, PauseShowsTheMenuAndEnterOnResumeDoesNotAlsoPlayAgainInTheEndCountdown)
{
    // No health left makes the next frame lose the game, which gives Enter a second meaning beside
    // choosing in the menu: playing again.
    game.player->health = 0;
    frame(frameTime, {}, false);
    ASSERT_TRUE(game.world->lost);
    key(GLFW_KEY_P);
    ASSERT_TRUE(menu().open());
    EXPECT_STREQ(menu().title(), "PAUSED");
    EXPECT_STREQ(chosenLabel(), "Resume");
    // Taken while paused, so the two checks below can tell which Enter began a new round: the
    // first must leave the number alone, the second add one.
    const int gameNumber = game.round->number();
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(game.clock->paused) << "resumed";
    EXPECT_FALSE(menu().open());
    EXPECT_EQ(game.round->number(), gameNumber) << "the Enter that resumed did not play again";
    EXPECT_TRUE(game.world->lost);
    key(GLFW_KEY_ENTER);
    EXPECT_EQ(game.round->number(), gameNumber + 1) << "a fresh Enter does";
}

TEST_F(GameMenuGLTest, AChangeIsAppliedAtOnceAndKeptLeavingTheRestOfTheFileAsItWas)
{
    key(GLFW_KEY_P);
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_DOWN);
    ASSERT_STREQ(chosenLabel(), "Options");
    key(GLFW_KEY_ENTER);
    key(GLFW_KEY_ENTER);  // Sound
    ASSERT_EQ(menu().page(), MenuPage::Sound);
    key(GLFW_KEY_LEFT);
    key(GLFW_KEY_LEFT);
    EXPECT_FLOAT_EQ(settings.volume, 0.6f);
    // A save may still be under way after the key's frame, so reading the file without this wait
    // could find the old text.
    game.menu->waitForSaves();
    // Only the number differs from handEdited: the spacing, both comments and the unknown section
    // must survive the save.
    const std::string edited = "# mine\n[audio]\nvolume = 0.6   ; loud enough\n\n[mods]\nshark = yes\n";
    EXPECT_EQ(readFile(settingsFile), edited);

    // Backspace returns to Options with Sound still selected, so two steps down reach Display.
    key(GLFW_KEY_BACKSPACE);
    key(GLFW_KEY_DOWN);  // Game
    key(GLFW_KEY_DOWN);  // Display
    key(GLFW_KEY_ENTER);
    ASSERT_EQ(menu().page(), MenuPage::Display);
    ASSERT_TRUE(game.bloom != nullptr);
    // Asks the menu afresh on each call, as the selection moves between calls.
    const auto chosen = [this] { return menu().items()[static_cast<std::size_t>(menu().selected())]; };
    while (chosen().kind != MenuItem::Kind::Option || chosen().option != MenuOption::Bloom) {
        // Stops at the last item, so a page without the option fails here instead of looping for
        // ever.
        ASSERT_LT(menu().selected(), static_cast<int>(menu().items().size()) - 1) << "Bloom is on the page";
        key(GLFW_KEY_DOWN);
    }
    key(GLFW_KEY_ENTER);  // bloom off
    EXPECT_FALSE(settings.bloom);
    game.menu->waitForSaves();
    const std::string kept = readFile(settingsFile);
    // The new section must come after the existing text, so the file's beginning is compared over
    // the whole length of the earlier save.
    EXPECT_EQ(kept.substr(0, edited.size()), edited);
    EXPECT_NE(kept.find("[display]\nbloom = false\n"), std::string::npos) << kept;
}

// The Display page's window and picture options act on the running game and are kept.
TEST_F(GameMenuGLTest, TheQualityTheFrameCapAndVsyncTakeEffectAndAreKept)
{
    key(GLFW_KEY_P);
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_ENTER);  // Options
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_ENTER);  // Display
    ASSERT_EQ(menu().page(), MenuPage::Display);
    const auto chosen = [this] { return menu().items()[static_cast<std::size_t>(menu().selected())]; };
    // Presses only Down, and fails after 20 presses without a match. The lambda returns nothing,
    // as ASSERT_LT requires of the function it stands in.
    const auto moveTo = [&](MenuOption option) {
        for (int tries = 0; chosen().kind != MenuItem::Kind::Option || chosen().option != option; ++tries) {
            ASSERT_LT(tries, 20) << infoOf(option).label << " is on the page";
            key(GLFW_KEY_DOWN);
        }
    };
    moveTo(MenuOption::Quality);
    key(GLFW_KEY_RIGHT);
    key(GLFW_KEY_RIGHT);
    EXPECT_EQ(game.bloom->quality(), GraphicsQuality::Fast);
    EXPECT_TRUE(settings.qualityChosen) << "a chosen quality, so slow frames are not told of it";
    key(GLFW_KEY_RIGHT);
    EXPECT_EQ(game.bloom->quality(), GraphicsQuality::Fast) << "the last choice stays";
    key(GLFW_KEY_LEFT);
    EXPECT_EQ(game.bloom->quality(), GraphicsQuality::Balanced);

    moveTo(MenuOption::Vsync);
    key(GLFW_KEY_ENTER);
    // The setting is an optional, so this demands both that a choice was made and that it is on.
    EXPECT_EQ(settings.vsync, std::optional(true));
    moveTo(MenuOption::FrameCap);
    key(GLFW_KEY_RIGHT);
    EXPECT_EQ(game.frameLimiter->maxFps(), 30);
    key(GLFW_KEY_RIGHT);
    key(GLFW_KEY_RIGHT);
    EXPECT_EQ(game.frameLimiter->maxFps(), 120);

    game.menu->waitForSaves();
    const std::string kept = readFile(settingsFile);
    EXPECT_EQ(kept.substr(0, handEdited.size()), handEdited);
    // The file must hold the last choice, balanced, and not fast, which was passed through on the
    // way.
    EXPECT_NE(kept.find("[graphics]\nquality = balanced\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("vsync = true\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("max_fps = 120\n"), std::string::npos) << kept;
}

TEST_F(GameMenuGLTest, ThePadThroughAFedSourceMovesChoosesAndBacksOut)
{
    auto fed = std::make_unique<FedGamepad>();
    // The reference is taken before the move. The object stays where it is while the gamepad owns
    // it, so the test can go on changing its reading until the source is replaced.
    FedGamepad& pad = *fed;
    game.gamepad->source = std::move(fed);
    pad.reading = PadReading{0, "Test Pad", {}};
    frame(frameTime, {}, false);
    // A pad is read as a state, not as events, so press and release each need a frame of their
    // own; set and cleared before one frame, the press would go unseen.
    const auto tap = [&](int button) {
        pad.reading->state.buttons[button] = GLFW_PRESS;
        frame(frameTime, {}, false);
        pad.reading->state.buttons[button] = GLFW_RELEASE;
        frame(frameTime, {}, false);
    };
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(menu().open());
    tap(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    tap(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_STREQ(chosenLabel(), "Options");
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_EQ(menu().page(), MenuPage::Options);
    tap(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(menu().page(), MenuPage::Main);
    EXPECT_STREQ(chosenLabel(), "Options");
    tap(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    tap(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    // Pressed without tap, so that the button is still down in the frame after the resume.
    pad.reading->state.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;  // Resume
    frame(frameTime, {}, false);
    EXPECT_FALSE(game.clock->paused);
    frame(frameTime, {}, false);
    EXPECT_FALSE(input.actions.held(Action::Boost, GameState::Play)) << "the A that resumed, still down, does not boost";
    pad.reading->state.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    frame(frameTime, {}, false);
}

TEST_F(GameMenuGLTest, ABindingTakesEffectAtOnceAndIsKept)
{
    key(GLFW_KEY_P);
    for (int i = 0; i < 3; ++i) {
        key(GLFW_KEY_DOWN);
    }
    key(GLFW_KEY_ENTER);  // Controls
    ASSERT_EQ(menu().page(), MenuPage::Controls);
    key(GLFW_KEY_DOWN);   // Swim back
    key(GLFW_KEY_ENTER);
    ASSERT_TRUE(menu().capturing());
    // While capturing, the key becomes the binding. W belonged to forward, so forward receives
    // back's old S and neither action loses its key.
    key(GLFW_KEY_W);      // forward's: swapped
    EXPECT_EQ(settings.keys.keyOf(Action::Back), GLFW_KEY_W);
    EXPECT_EQ(settings.keys.keyOf(Action::Forward), GLFW_KEY_S);
    EXPECT_NE(menu().note().find("Swim forward takes S"), std::string::npos) << menu().note();
    key(GLFW_KEY_P);
    ASSERT_FALSE(game.clock->paused);
    const glm::vec3 start = game.player->position();
    // Sent directly instead of through key(), because S has to stay down over the 20 frames below.
    onKey(window(), GLFW_KEY_S, 0, GLFW_PRESS, 0);
    for (int i = 0; i < 20; ++i) {
        frame(frameTime, readHeldKeys(), false);
    }
    onKey(window(), GLFW_KEY_S, 0, GLFW_RELEASE, 0);
    // The dot product measures the movement along the fish's front: swimming backwards would make
    // it negative, and drifting sideways adds nothing.
    EXPECT_GT(glm::dot(game.player->position() - start, game.player->front), 1.0f) << "S swims forward now";
    game.menu->waitForSaves();
    const std::string kept = readFile(settingsFile);
    EXPECT_NE(kept.find("back = W\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("forward = S\n"), std::string::npos) << kept;
}

class HelpCardGLTest : public GameMenuGLTest {
protected:
    HelpCardGLTest() { startSettings.showHints = true; }
};

TEST_F(HelpCardGLTest, AFirstStartShowsTheCardForItsFirstSecondsAndNotAfter)
{
    ASSERT_TRUE(game.bestRecord->bestTimes().empty());
    EXPECT_TRUE(game.menu->cardShown());
    frame(frameTime);
    const MenuBox card = game.menuRenderer->panelBox();
    EXPECT_GT(card.max.y - card.min.y, 150.0f) << "drawn whole from its first frame";
    // Half-second frames add up to the card's time: 8 seconds, for example, would take 16 of them.
    // The frame drawn above adds a sixtieth more.
    for (int i = 0; i < static_cast<int>(GameMenu::cardSeconds / 0.5); ++i) {
        frame(0.5f, {}, true);
    }
    EXPECT_FALSE(game.menu->cardShown());
}

// A player who has won before: the best time is there when the game starts.
class HelpCardAfterAWinGLTest : public HelpCardGLTest {
protected:
    // Written before SetUp, with hints still on from the parent fixture, so the stored time is
    // what keeps the card away.
    HelpCardAfterAWinGLTest() { userData.write("brine-dart/best-time", "61.000\n"); }
};

TEST_F(HelpCardAfterAWinGLTest, APlayerWithABestTimeGetsNoCard)
{
    ASSERT_FALSE(game.bestRecord->bestTimes().empty());
    EXPECT_FALSE(game.menu->cardShown());
}

using HelpCardOffGLTest = GameMenuGLTest;  // the game's tests start with hints off

TEST_F(HelpCardOffGLTest, WithoutHintsThereIsNoCard)
{
    ASSERT_FALSE(settings.showHints);
    // With no best time stored either, the hints being off is left as the reason for the missing
    // card.
    ASSERT_TRUE(game.bestRecord->bestTimes().empty());
    EXPECT_FALSE(game.menu->cardShown());
}

} // namespace
