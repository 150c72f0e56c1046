#pragma once

#include "input/PadMenu.h"
#include "menu/MenuHost.h"
#include "menu/MenuItem.h"

#include <array>
#include <optional>
#include <span>
#include <string>

// The menu the pause shows, without its drawing: which page is open, which item is chosen, and
// what moving, changing and choosing do. Up and Down move (round the page, with a tick), Left and
// Right change an option's value, Choose does what the item says (with a click), Back goes to the
// page before (on the main page it resumes). The pointer chooses what it is over, and a click does
// what Choose does. A Controls line chosen waits for the next key or pad button and gives it to its
// action.
class Menu : public PadMenu {
public:
    explicit Menu(MenuHost& host);

    // Pausing shows the menu at its main page's first item; resuming hides it.
    void show();
    void hide();
    bool open() const override { return shown; }

    MenuPage page() const { return current; }
    const char* title() const;  // "PAUSED" on the main page
    std::span<const MenuItem> items() const;
    int selected() const { return selection; }

    void command(MenuCommand command) override;
    // The pointer is over `item` of the page: it is chosen.
    void pointAt(int item);
    // A click on `item`: chosen and done, as with Choose.
    void click(int item);
    // The pointer dragged `item`'s value to `value`.
    void drag(int item, float value);

    bool capturing() const override { return capturingFor.has_value(); }
    std::optional<Action> captureAction() const { return capturingFor; }
    // The key or pad button the player pressed while the menu waited for one.
    void captured(Control control) override;
    // What the last binding did, to be read on the Controls page until the player moves on.
    const std::string& note() const { return lastNote; }

private:
    void open(MenuPage page);
    void goBack();
    void choose();
    void change(int steps);
    void select(int item);

    MenuHost& host;
    bool shown = false;
    MenuPage current = MenuPage::Main;
    int selection = 0;
    std::optional<Action> capturingFor;  // the action waiting for a control
    std::string lastNote;
};
