/*
 * Drives the pause menu without a window: commands, clicks, drags and captured controls go into a
 * Menu, and the checks read both the menu's own state and what a recording host was told, such as
 * values, deeds, ticks and bindings. The first group speaks to the menu directly. The second sends
 * GLFW key events through MenuKeys, which turns them into commands and answers whether the menu
 * took the key or the game may have it. Pages are reached by label where the path is not what is
 * being checked, so those checks hold if items change places.
 */
#include "menu/Menu.h"
#include "menu/MenuKeys.h"
#include "support/RecordingMenuHost.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MenuTest : public ::testing::Test {
protected:
    // A hidden menu takes no command, so it has to be shown before a test can drive it.
    void SetUp() override { menu.show(); }

    // Moves down to the item labelled `label` on the current page and chooses it.
    void chooseItem(const std::string& label)
    {
        // The search starts wherever the selection stands and Down wraps at the end, so as many
        // tries as there are items sees each one once.
        for (std::size_t i = 0; i < menu.items().size(); ++i) {
            const MenuItem& item = menu.items()[static_cast<std::size_t>(menu.selected())];
            // Comparing a std::string with a null pointer is undefined, so an item without a label
            // is passed over first.
            if (item.label != nullptr && label == item.label) {
                menu.command(MenuCommand::Choose);
                return;
            }
            menu.command(MenuCommand::Down);
        }
        // FAIL leaves only this helper; the test that called it runs on, on whatever page the menu
        // is then.
        FAIL() << "no item " << label << " on " << menu.title();
    }

    // Declared before the menu, which is built from it: members are made in this order and
    // destroyed in reverse, so the host outlives the menu.
    RecordingMenuHost host;
    Menu menu{host};
};

TEST_F(MenuTest, OpensAtTheMainPageTitledPausedWithEveryItem)
{
    EXPECT_STREQ(menu.title(), "PAUSED");
    std::vector<std::string> labels;
    for (const MenuItem& item : menu.items()) {
        labels.emplace_back(item.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Resume", "New game", "Options", "Controls", "Best times", "Help",
                                                "Quit"}));
    EXPECT_EQ(menu.selected(), 0);
}

TEST_F(MenuTest, UpAndDownMoveRoundThePageWithATick)
{
    // With seven items, Up goes from 0 to 6, the first Down wraps back to 0 and the second reaches
    // 1: three moves, three ticks.
    menu.command(MenuCommand::Up);
    EXPECT_EQ(menu.selected(), 6) << "up from the first item is the last";
    menu.command(MenuCommand::Down);
    menu.command(MenuCommand::Down);
    EXPECT_EQ(menu.selected(), 1);
    EXPECT_EQ(host.ticks, 3);
}

TEST_F(MenuTest, TheMainPageDeedsReachTheGame)
{
    const std::vector<std::pair<int, std::string>> cases = {{0, "resume"}, {1, "new game"}, {6, "quit"}};
    for (const auto& [item, deed] : cases) {
        menu.click(item);
        // An assertion, since back() on an empty vector is undefined.
        ASSERT_FALSE(host.deeds.empty());
        EXPECT_EQ(host.deeds.back(), deed);
    }
    EXPECT_EQ(host.clicks, 3);
}

TEST_F(MenuTest, BackLeadsToThePageBeforeOnTheItemThatLedAway)
{
    chooseItem("Options");
    chooseItem("Display");
    EXPECT_STREQ(menu.title(), "Display");
    menu.command(MenuCommand::Back);
    EXPECT_STREQ(menu.title(), "Options");
    EXPECT_STREQ(menu.items()[static_cast<std::size_t>(menu.selected())].label, "Display");
    menu.command(MenuCommand::Back);
    EXPECT_STREQ(menu.title(), "PAUSED");
    EXPECT_STREQ(menu.items()[static_cast<std::size_t>(menu.selected())].label, "Options");
    // Moving between pages is the menu's own affair; the host hears of a deed only from the Back
    // that follows.
    EXPECT_TRUE(host.deeds.empty());
    menu.command(MenuCommand::Back);
    EXPECT_EQ(host.deeds, std::vector<std::string>{"resume"}) << "back on the main page resumes";
}

TEST_F(MenuTest, LeftAndRightStepAValueWithinItsRange)
{
    chooseItem("Options");
    chooseItem("Sound");
    ASSERT_EQ(menu.selected(), 0);  // the volume
    for (int i = 0; i < 3; ++i) {
        menu.command(MenuCommand::Left);
    }
    EXPECT_FLOAT_EQ(host.values[MenuOption::Volume], 0.5f);
    // Five steps of 0.1 lead from 0.5 to 1.0; the other three are held at the top of the range.
    for (int i = 0; i < 8; ++i) {
        menu.command(MenuCommand::Right);
    }
    EXPECT_FLOAT_EQ(host.values[MenuOption::Volume], 1.0f) << "no louder than full";
    // Earlier moves have ticked already, so the count is compared with itself before and after the
    // one step.
    const int ticks = host.ticks;
    menu.command(MenuCommand::Right);
    EXPECT_EQ(host.ticks, ticks) << "no tick when nothing changes";
}

TEST_F(MenuTest, ASwitchFlipsByChooseLeftOrRight)
{
    chooseItem("Options");
    chooseItem("Sound");
    menu.command(MenuCommand::Down);
    menu.command(MenuCommand::Down);  // mute
    menu.command(MenuCommand::Choose);
    EXPECT_FLOAT_EQ(host.values[MenuOption::Mute], 1.0f);
    // Left and Right have no direction on a switch: Left turns 1 to 0 here, and Right turns it
    // back to 1.
    menu.command(MenuCommand::Left);
    EXPECT_FLOAT_EQ(host.values[MenuOption::Mute], 0.0f);
    menu.command(MenuCommand::Right);
    EXPECT_FLOAT_EQ(host.values[MenuOption::Mute], 1.0f);
}

TEST_F(MenuTest, TheValuesSnapToWholeStepsAsTheFileShowsThem)
{
    struct Case {
        MenuOption option;
        float from;
        int steps;
        float expected;
    };
    // A value between two steps goes to the next whole step in the direction asked: 12.3 goes up
    // to 15 but down to 10, not 5. Steps past an end stop there, as two steps down from a distance
    // of 10 stop at 5.
    const std::vector<Case> cases = {
        {MenuOption::Volume, 0.8f, -3, 0.5f},        {MenuOption::Volume, 0.0f, 7, 0.7f},
        {MenuOption::Volume, 0.05f, -1, 0.0f},       {MenuOption::CameraDistance, 10.0f, -2, 5.0f},
        {MenuOption::CameraDistance, 12.3f, 1, 15.0f}, {MenuOption::CameraDistance, 12.3f, -1, 10.0f},
        {MenuOption::CelLevels, 5.0f, 9, 10.0f},
        {MenuOption::MouseSensitivity, 1.0f, -20, 0.1f},
    };
    for (const Case& c : cases) {
        // Exact equality on purpose: adding 0.1f over and over may drift, while the result has to
        // be the very float that 0.7f is.
        EXPECT_EQ(steppedValue(c.option, c.from, c.steps), c.expected) << infoOf(c.option).label << " from " << c.from;
    }
}

TEST_F(MenuTest, APointerChoosesWhatItIsOverAndAClickDoesIt)
{
    menu.pointAt(2);
    EXPECT_EQ(menu.selected(), 2);
    menu.pointAt(40);
    EXPECT_EQ(menu.selected(), 2) << "nothing there";
    menu.click(2);
    EXPECT_STREQ(menu.title(), "Options");
}

TEST_F(MenuTest, ADraggedValueIsSnappedAndAppliedOnce)
{
    chooseItem("Options");
    chooseItem("Sound");
    // The second argument is how far along the range the pointer is; 0.34 rounds to the nearest
    // step, 0.3, and so does 0.31 below.
    menu.drag(0, 0.34f);
    EXPECT_FLOAT_EQ(host.values[MenuOption::Volume], 0.3f);
    const int ticks = host.ticks;
    menu.drag(0, 0.31f);
    EXPECT_EQ(host.ticks, ticks) << "the same step again changes nothing";
    menu.drag(2, 0.0f);
    EXPECT_FLOAT_EQ(host.values[MenuOption::Mute], 0.0f) << "a switch is not dragged";
}

TEST_F(MenuTest, AControlsLineWaitsForTheNextControlAndGivesItToItsAction)
{
    chooseItem("Controls");
    menu.command(MenuCommand::Down);  // swim back
    menu.command(MenuCommand::Choose);
    ASSERT_TRUE(menu.capturing());
    EXPECT_EQ(menu.captureAction(), Action::Back);
    menu.command(MenuCommand::Down);
    EXPECT_EQ(menu.selected(), 1) << "waiting, the menu does not move";
    menu.captured({Control::Device::PadButton, GLFW_GAMEPAD_BUTTON_X});
    EXPECT_FALSE(menu.capturing());
    ASSERT_EQ(host.bound.size(), 1u);
    EXPECT_EQ(host.bound[0].first, Action::Back);
    EXPECT_EQ(host.bound[0].second, (Control{Control::Device::PadButton, GLFW_GAMEPAD_BUTTON_X}));
    EXPECT_EQ(menu.note(), "bound");
}

TEST_F(MenuTest, AClickWhileWaitingKeepsTheControlThereWas)
{
    chooseItem("Controls");
    menu.command(MenuCommand::Choose);
    // The click is spent on ending the wait, and the host is given no binding.
    menu.click(3);
    EXPECT_FALSE(menu.capturing());
    EXPECT_TRUE(host.bound.empty());
}

TEST_F(MenuTest, ResetToDefaultsTellsWhatItDid)
{
    chooseItem("Controls");
    // The walk passes the control lines with Down and chooses none of them, so no line begins to
    // wait on the way.
    chooseItem("Reset to defaults");
    EXPECT_EQ(host.deeds, std::vector<std::string>{"reset"});
    EXPECT_EQ(menu.note(), "reset");
}

TEST_F(MenuTest, ShowingAgainStartsAtTheMainPage)
{
    chooseItem("Controls");
    menu.command(MenuCommand::Choose);
    menu.hide();
    // Hiding drops the wait as well, so no later key is caught for a line that is out of sight.
    EXPECT_FALSE(menu.capturing());
    menu.command(MenuCommand::Down);
    EXPECT_EQ(menu.selected(), 0) << "a hidden menu takes no command";
    menu.show();
    EXPECT_STREQ(menu.title(), "PAUSED");
    EXPECT_EQ(menu.selected(), 0);
}

class MenuKeysTest : public MenuTest {
protected:
    // True means the menu took the event and the game must not see it; false leaves it to the
    // game.
    bool key(int code, int action) { return keys.handle(menu, bindings, code, action); }

    KeyBindings bindings;
    // One object sees all the events of a test, because whose a release is depends on who took the
    // press.
    MenuKeys keys;
};

TEST_F(MenuKeysTest, TheMenusKeysMoveAndChoose)
{
    struct Case {
        int key;
        std::optional<MenuCommand> command;
    };
    const std::vector<Case> cases = {
        {GLFW_KEY_UP, MenuCommand::Up},         {GLFW_KEY_W, MenuCommand::Up},
        {GLFW_KEY_DOWN, MenuCommand::Down},     {GLFW_KEY_S, MenuCommand::Down},
        {GLFW_KEY_LEFT, MenuCommand::Left},     {GLFW_KEY_RIGHT, MenuCommand::Right},
        {GLFW_KEY_ENTER, MenuCommand::Choose},  {GLFW_KEY_SPACE, MenuCommand::Choose},
        {GLFW_KEY_BACKSPACE, MenuCommand::Back}, {GLFW_KEY_F1, std::nullopt},
        {GLFW_KEY_P, std::nullopt},             {GLFW_KEY_ESCAPE, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuKeys::commandOf(c.key, bindings), c.command) << "key " << c.key;
    }
    // The movement keys follow the player's bindings: with Forward moved to I, W means nothing to
    // the menu.
    KeyBindings moved;
    moved.set(Action::Forward, GLFW_KEY_I);
    EXPECT_EQ(MenuKeys::commandOf(GLFW_KEY_I, moved), MenuCommand::Up) << "the key that swims forward moves up";
    EXPECT_EQ(MenuKeys::commandOf(GLFW_KEY_W, moved), std::nullopt);
}

TEST_F(MenuKeysTest, AKeyTheMenuTookIsItsUntilItGoesUp)
{
    EXPECT_TRUE(key(GLFW_KEY_DOWN, GLFW_PRESS));
    EXPECT_EQ(menu.selected(), 1);
    EXPECT_TRUE(key(GLFW_KEY_DOWN, GLFW_REPEAT));
    EXPECT_EQ(menu.selected(), 2) << "a held direction repeats";
    EXPECT_TRUE(key(GLFW_KEY_DOWN, GLFW_RELEASE)) << "its release is the menu's too";

    menu.click(0);  // resume: the host hides nothing here, so hide as the game does
    menu.hide();
    EXPECT_FALSE(key(GLFW_KEY_ENTER, GLFW_PRESS)) << "closed, the menu takes nothing";
}

TEST_F(MenuKeysTest, EnterThatResumesDoesNotReachTheGameGoingUp)
{
    EXPECT_TRUE(key(GLFW_KEY_ENTER, GLFW_PRESS));
    EXPECT_EQ(host.deeds, std::vector<std::string>{"resume"});
    // The menu is closed between press and release, yet the release is still claimed, because the
    // press was.
    menu.hide();
    EXPECT_TRUE(key(GLFW_KEY_ENTER, GLFW_RELEASE)) << "play again must not hear it";
}

TEST_F(MenuKeysTest, AKeyHeldIntoTheMenuNeitherRepeatsNorActsInIt)
{
    // A repeat with no press before it stands for a key that went down before the menu opened, so
    // it stays the game's.
    EXPECT_FALSE(key(GLFW_KEY_W, GLFW_REPEAT));
    EXPECT_FALSE(key(GLFW_KEY_W, GLFW_RELEASE));
    EXPECT_EQ(menu.selected(), 0);
}

TEST_F(MenuKeysTest, EscapeAndThePauseKeyStayTheGamesAndAWaitingLineTakesAnyOtherKey)
{
    EXPECT_FALSE(key(GLFW_KEY_ESCAPE, GLFW_PRESS));
    EXPECT_FALSE(key(GLFW_KEY_P, GLFW_PRESS));
    // Three presses lead from item 0 to item 3, each released as a real key would be.
    key(GLFW_KEY_DOWN, GLFW_PRESS);
    key(GLFW_KEY_DOWN, GLFW_RELEASE);
    key(GLFW_KEY_DOWN, GLFW_PRESS);
    key(GLFW_KEY_DOWN, GLFW_RELEASE);
    key(GLFW_KEY_DOWN, GLFW_PRESS);  // Controls
    key(GLFW_KEY_DOWN, GLFW_RELEASE);
    key(GLFW_KEY_ENTER, GLFW_PRESS);
    key(GLFW_KEY_ENTER, GLFW_RELEASE);
    ASSERT_STREQ(menu.title(), "Controls");
    key(GLFW_KEY_ENTER, GLFW_PRESS);
    // The release of the Enter that began the wait must not count as the awaited control; the line
    // is still waiting after it.
    key(GLFW_KEY_ENTER, GLFW_RELEASE);
    ASSERT_TRUE(menu.capturing());
    EXPECT_FALSE(key(GLFW_KEY_ESCAPE, GLFW_PRESS)) << "Escape quits even now";
    // Backspace would otherwise mean Back. That it is bound here also shows that the Escape before
    // it did not end the wait.
    EXPECT_TRUE(key(GLFW_KEY_BACKSPACE, GLFW_PRESS));
    EXPECT_TRUE(key(GLFW_KEY_BACKSPACE, GLFW_RELEASE));
    ASSERT_EQ(host.bound.size(), 1u);
    EXPECT_EQ(host.bound[0].second, (Control{Control::Device::Key, GLFW_KEY_BACKSPACE}));
    EXPECT_STREQ(menu.title(), "Controls") << "the key was taken, not used to go back";
}

} // namespace
