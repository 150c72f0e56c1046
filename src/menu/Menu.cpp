/*
 * Keeps the fixed item table of each page and turns commands, pointer events and captured controls
 * into page changes, selection moves and calls to the host. Keys and clicks meet in choose(),
 * which acts on the kind of the selected item, while Left and Right go through change(). The
 * selection is an index into the open page's table, so page and selection have to change together.
 * While an action waits for a control, commands, pointing and dragging do nothing; a control, a
 * click on an item, or showing or hiding the menu ends the wait.
 */
#include "menu/Menu.h"

#include "language/Translation.h"

#include <array>

namespace {

using Kind = MenuItem::Kind;

constexpr MenuItem pageItem(const char* label, MenuPage page)
{
    return {Kind::Page, label, page};
}

constexpr MenuItem deedItem(const char* label, MenuDeed deed)
{
    // The fields are filled by position, so a page has to be given to reach `deed`. It has no
    // effect: `page` is read only after the kind is found to be Page.
    return {Kind::Deed, label, MenuPage::Main, deed};
}

constexpr MenuItem optionItem(MenuOption option)
{
    // No label here: an option's name comes from infoOf(), a binding's from its action.
    return {Kind::Option, nullptr, MenuPage::Main, MenuDeed::Resume, option};
}

constexpr MenuItem bindingItem(Action action)
{
    return {Kind::Binding, nullptr, MenuPage::Main, MenuDeed::Resume, MenuOption::Volume, action};
}

constexpr MenuItem backItem{Kind::Back, N_("Back")};

constexpr std::array mainItems = {
    deedItem(N_("Resume"), MenuDeed::Resume),          deedItem(N_("New game"), MenuDeed::NewGame),
    pageItem(N_("Options"), MenuPage::Options),        pageItem(N_("Controls"), MenuPage::Controls),
    pageItem(N_("Best times"), MenuPage::BestTimes),   pageItem(N_("Help"), MenuPage::Help),
    deedItem(N_("Quit"), MenuDeed::Quit),
};

constexpr std::array optionsItems = {
    pageItem(N_("Sound"), MenuPage::Sound),
    pageItem(N_("Game"), MenuPage::Game),
    pageItem(N_("Display"), MenuPage::Display),
    optionItem(MenuOption::Language),
    backItem,
};

constexpr std::array soundItems = {
    optionItem(MenuOption::Volume),
    optionItem(MenuOption::Ambience),
    optionItem(MenuOption::Mute),
    backItem,
};

constexpr std::array gameItems = {
    optionItem(MenuOption::BestRun),        optionItem(MenuOption::Hints),
    optionItem(MenuOption::MouseSensitivity), optionItem(MenuOption::InvertVertical),
    optionItem(MenuOption::CameraDistance), backItem,
};

constexpr std::array displayItems = {
    optionItem(MenuOption::Quality),    optionItem(MenuOption::FullScreen), optionItem(MenuOption::ResizableWindow),
    optionItem(MenuOption::Vsync),      optionItem(MenuOption::FrameCap),   optionItem(MenuOption::Bloom),
    optionItem(MenuOption::CelShading), optionItem(MenuOption::CelLevels),  optionItem(MenuOption::Hud),
    optionItem(MenuOption::FrameRate),  backItem,
};

// Row i is the action with value i, so the choosable actions have to be the first ones of Action,
// without gaps. The two rows added to the size are the reset and Back.
constexpr std::array<MenuItem, choosableActionCount + 2> controlsItems = [] {
    std::array<MenuItem, choosableActionCount + 2> items{};
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        items[i] = bindingItem(static_cast<Action>(i));
    }
    items[choosableActionCount] = deedItem(N_("Reset to defaults"), MenuDeed::ResetControls);
    items[choosableActionCount + 1] = backItem;
    return items;
}();

constexpr std::array<MenuItem, 1> backOnly = {backItem};

// The page a page's Back leads to.
MenuPage parentOf(MenuPage page)
{
    switch (page) {
    case MenuPage::Sound:
    case MenuPage::Game:
    case MenuPage::Display: return MenuPage::Options;
    default: return MenuPage::Main;
    }
}

} // namespace

Menu::Menu(MenuHost& host) : host(host)
{
}

void Menu::show()
{
    shown = true;
    current = MenuPage::Main;
    selection = 0;
    capturingFor.reset();
    lastNote.clear();
}

void Menu::hide()
{
    shown = false;
    // Drops a wait still open, so that a control arriving later is not bound.
    capturingFor.reset();
}

const char* Menu::title() const
{
    switch (current) {
    // TRANSLATORS: the title of the pause's menu.
    case MenuPage::Main: return N_("PAUSED");
    case MenuPage::Options: return N_("Options");
    case MenuPage::Sound: return N_("Sound");
    case MenuPage::Game: return N_("Game");
    case MenuPage::Display: return N_("Display");
    case MenuPage::Controls: return N_("Controls");
    case MenuPage::BestTimes: return N_("Best times");
    case MenuPage::Help: return N_("Help");
    }
    return "";
}

// The spans and the items in them refer to constant tables, so they stay valid after another page
// opens.
std::span<const MenuItem> Menu::items() const
{
    switch (current) {
    case MenuPage::Main: return mainItems;
    case MenuPage::Options: return optionsItems;
    case MenuPage::Sound: return soundItems;
    case MenuPage::Game: return gameItems;
    case MenuPage::Display: return displayItems;
    case MenuPage::Controls: return controlsItems;
    case MenuPage::BestTimes:
    case MenuPage::Help: return backOnly;
    }
    return {};
}

void Menu::command(MenuCommand command)
{
    if (!shown || capturing()) {
        return;
    }
    const int count = static_cast<int>(items().size());
    switch (command) {
    // Adding count before taking 1 keeps the remainder from going negative: on the main page's 7
    // items, Up from 0 gives (0 + 7 - 1) % 7 = 6, the last.
    case MenuCommand::Up: select((selection + count - 1) % count); break;
    case MenuCommand::Down: select((selection + 1) % count); break;
    case MenuCommand::Left: change(-1); break;
    case MenuCommand::Right: change(1); break;
    case MenuCommand::Choose: choose(); break;
    case MenuCommand::Back:
        // The click is played here and not in goBack(), since choosing a Back item gets there
        // through choose(), which has already played it.
        host.play(MenuSound::Click);
        goBack();
        break;
    }
}

void Menu::pointAt(int item)
{
    // An item already selected is left alone; selecting it again would tick and clear the note.
    if (shown && !capturing() && item >= 0 && item < static_cast<int>(items().size()) && item != selection) {
        select(item);
    }
}

void Menu::click(int item)
{
    if (!shown || item < 0 || item >= static_cast<int>(items().size())) {
        return;
    }
    if (capturing()) {
        // A click anywhere while waiting for a control keeps the one there was.
        capturingFor.reset();
        return;
    }
    // Set directly, as select() would add a tick to the click that choose() plays.
    selection = item;
    choose();
}

void Menu::drag(int item, float value)
{
    if (!shown || capturing() || item < 0 || item >= static_cast<int>(items().size())) {
        return;
    }
    const MenuItem& dragged = items()[static_cast<std::size_t>(item)];
    if (dragged.kind != Kind::Option || infoOf(dragged.option).toggle) {
        return;
    }
    selection = item;
    const float snapped = snappedValue(dragged.option, value);
    // The host hears of a drag only when it reaches another step: with the volume at 0.5, 0.54
    // snaps back to 0.5 and does nothing, 0.56 snaps to 0.6 and is set with a tick.
    if (snapped != host.value(dragged.option)) {
        host.setValue(dragged.option, snapped);
        host.play(MenuSound::Tick);
    }
}

void Menu::captured(Control control)
{
    if (!capturingFor) {
        return;
    }
    // Copied out first, because the reset that ends the wait empties the optional.
    const Action action = *capturingFor;
    capturingFor.reset();
    lastNote = host.bind(action, control);
    host.play(MenuSound::Click);
}

void Menu::open(MenuPage page)
{
    current = page;
    // Item 0 exists on every page, whereas the old index may lie past the end of a shorter one.
    selection = 0;
    lastNote.clear();
}

void Menu::goBack()
{
    if (current == MenuPage::Main) {
        host.resume();
        return;
    }
    // Remembered before open() overwrites it. Leaving Display opens Options, where the search
    // below finds Display at index 2 and selects it instead of 0.
    const MenuPage left = current;
    open(parentOf(left));
    // Back where the player came from: on the item that leads to the page just left.
    const std::span<const MenuItem> here = items();
    for (std::size_t i = 0; i < here.size(); ++i) {
        if (here[i].kind == Kind::Page && here[i].page == left) {
            selection = static_cast<int>(i);
        }
    }
}

void Menu::choose()
{
    const MenuItem& item = items()[static_cast<std::size_t>(selection)];
    host.play(MenuSound::Click);
    switch (item.kind) {
    case Kind::Page: open(item.page); break;
    case Kind::Deed:
        switch (item.deed) {
        case MenuDeed::Resume: host.resume(); break;
        case MenuDeed::NewGame: host.newGame(); break;
        case MenuDeed::Quit: host.quit(); break;
        case MenuDeed::ResetControls: lastNote = host.resetControls(); break;
        }
        break;
    // Choosing flips a switch; an option with a range only gives the click and changes by Left,
    // Right or dragging.
    case Kind::Option:
        if (infoOf(item.option).toggle) {
            host.setValue(item.option, host.value(item.option) > 0.5f ? 0.0f : 1.0f);
        }
        break;
    case Kind::Binding:
        // From here the menu waits; the host's bind() is called only once captured() brings the
        // control.
        capturingFor = item.action;
        lastNote.clear();
        break;
    case Kind::Back: goBack(); break;
    }
}

void Menu::change(int steps)
{
    const MenuItem& item = items()[static_cast<std::size_t>(selection)];
    if (item.kind != Kind::Option) {
        return;
    }
    const float now = host.value(item.option);
    // Either way flips a switch.
    const float next = infoOf(item.option).toggle ? 1.0f - now : steppedValue(item.option, now, steps);
    // At the end of a range the step is clamped to the value already there, so Right at full
    // volume neither sets nor ticks.
    if (next != now) {
        host.setValue(item.option, next);
        host.play(MenuSound::Tick);
    }
}

// Callers pass an index within the open page; it is not checked here.
void Menu::select(int item)
{
    selection = item;
    lastNote.clear();
    host.play(MenuSound::Tick);
}
