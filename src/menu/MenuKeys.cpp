/*
 * Turns key events into menu commands and records in `taken` which pressed keys the menu used. A
 * press sets the key's bit, repeats and the release consult it, and the release clears it; the
 * result tells the caller whether the event was the menu's.
 */
#include "menu/MenuKeys.h"

#include "menu/Menu.h"

#include "platform/Glfw.h"

// `taken` is indexed by key code, so its size has to match GLFW's range.
static_assert(MenuKeys::keyCount == GLFW_KEY_LAST + 1);

std::optional<MenuCommand> MenuKeys::commandOf(int key, const KeyBindings& bindings)
{
    // The fixed keys come first: Space still chooses when it is bound to Forward.
    switch (key) {
    case GLFW_KEY_UP: return MenuCommand::Up;
    case GLFW_KEY_DOWN: return MenuCommand::Down;
    case GLFW_KEY_LEFT: return MenuCommand::Left;
    case GLFW_KEY_RIGHT: return MenuCommand::Right;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
    case GLFW_KEY_SPACE: return MenuCommand::Choose;
    case GLFW_KEY_BACKSPACE: return MenuCommand::Back;
    default: break;
    }
    if (key == bindings.keyOf(Action::Forward)) {
        return MenuCommand::Up;
    }
    if (key == bindings.keyOf(Action::Back)) {
        return MenuCommand::Down;
    }
    if (key == bindings.keyOf(Action::Left)) {
        return MenuCommand::Left;
    }
    if (key == bindings.keyOf(Action::Right)) {
        return MenuCommand::Right;
    }
    return std::nullopt;
}

bool MenuKeys::handle(Menu& menu, const KeyBindings& bindings, int key, int action)
{
    // Also turns away GLFW_KEY_UNKNOWN, which is -1 and has no bit.
    if (key < 0 || key >= keyCount) {
        return false;
    }
    const bool isTaken = taken.test(static_cast<std::size_t>(key));
    // Handled before asking whether the menu is open, since the press may have closed it.
    if (action == GLFW_RELEASE) {
        taken.reset(static_cast<std::size_t>(key));
        return isTaken;
    }
    if (action == GLFW_REPEAT) {
        // Only a key the menu took repeats in it; one held from play into the menu does nothing.
        const std::optional<MenuCommand> command = commandOf(key, bindings);
        if (isTaken && menu.open() && !menu.capturing() && command && *command != MenuCommand::Choose &&
            *command != MenuCommand::Back) {
            menu.command(*command);
        }
        return isTaken;
    }
    // Tested before the capture, so Escape can't become a binding.
    if (!menu.open() || key == GLFW_KEY_ESCAPE) {
        return false;
    }
    if (menu.capturing()) {
        taken.set(static_cast<std::size_t>(key));
        menu.captured({Control::Device::Key, key});
        return true;
    }
    const std::optional<MenuCommand> command = commandOf(key, bindings);
    // A pause key bound to Backspace, say, is left to the controls instead of going back.
    if (!command || key == bindings.keyOf(Action::Pause)) {
        return false;
    }
    taken.set(static_cast<std::size_t>(key));
    menu.command(*command);
    return true;
}
