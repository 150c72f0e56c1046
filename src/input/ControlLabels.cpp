#include "input/ControlLabels.h"

#include "input/KeyNames.h"
#include "input/PadBindings.h"
#include "language/Translation.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The labels keyLabelOf makes of words, which a catalogue translates.
// TRANSLATORS: keys as the player's keyboard names them, short: the menu shows them in a narrow column.
constexpr const char* keyWords[] = {
    NC_("key", "Space"), NC_("key", "Apostrophe"), NC_("key", "Comma"), NC_("key", "Minus"),
    NC_("key", "Period"), NC_("key", "Slash"), NC_("key", "Semicolon"), NC_("key", "Equal"),
    NC_("key", "Left Bracket"), NC_("key", "Backslash"), NC_("key", "Right Bracket"),
    NC_("key", "Grave Accent"), NC_("key", "Escape"), NC_("key", "Enter"), NC_("key", "Tab"),
    NC_("key", "Backspace"), NC_("key", "Insert"), NC_("key", "Delete"), NC_("key", "Right"),
    NC_("key", "Left"), NC_("key", "Down"), NC_("key", "Up"), NC_("key", "Page Up"), NC_("key", "Page Down"),
    NC_("key", "Home"), NC_("key", "End"), NC_("key", "Caps Lock"), NC_("key", "Scroll Lock"),
    NC_("key", "Num Lock"), NC_("key", "Print Screen"), NC_("key", "Pause"), NC_("key", "Keypad Decimal"),
    NC_("key", "Keypad Divide"), NC_("key", "Keypad Multiply"), NC_("key", "Keypad Subtract"),
    NC_("key", "Keypad Add"), NC_("key", "Keypad Enter"), NC_("key", "Keypad Equal"), NC_("key", "Left Shift"),
    NC_("key", "Left Control"), NC_("key", "Left Alt"), NC_("key", "Left Super"), NC_("key", "Right Shift"),
    NC_("key", "Right Control"), NC_("key", "Right Alt"), NC_("key", "Right Super"), NC_("key", "Menu"),
};

// The pad's labels (PadBindings) that are words rather than the letters printed on its buttons.
// TRANSLATORS: a gamepad's controls; "None": no control.
constexpr const char* padWords[] = {
    NC_("pad", "Back"), NC_("pad", "Start"), NC_("pad", "Guide"), NC_("pad", "Left Stick Press"),
    NC_("pad", "Right Stick Press"), NC_("pad", "D-pad Up"), NC_("pad", "D-pad Right"), NC_("pad", "D-pad Down"),
    NC_("pad", "D-pad Left"), NC_("pad", "Left Trigger"), NC_("pad", "Right Trigger"), NC_("pad", "None"),
};

template <std::size_t count>
std::string shownWord(const char* context, const char* const (&words)[count], const std::string& label)
{
    const bool word = std::find(std::begin(words), std::end(words), std::string_view(label)) != std::end(words);
    return word ? trc(context, label.c_str()) : label;
}

} // namespace

std::string shownKeyLabel(int key)
{
    const std::string label = keyLabelOf(key);
    constexpr std::string_view keypad = "Keypad ";
    if (label.size() == keypad.size() + 1 && label.starts_with(keypad)) {
        // TRANSLATORS: a digit key of the numeric keypad: "Keypad 8".
        return printed(trc("key", "Keypad %s"), label.substr(keypad.size()).c_str());
    }
    return shownWord("key", keyWords, label);
}

std::string shownPadLabel(std::optional<Control> control)
{
    return shownWord("pad", padWords, PadBindings::labelOf(control));
}
