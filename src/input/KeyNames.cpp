/*
 * Translates between key names and GLFW key codes. Letters, digits, function keys and keypad
 * digits are computed from runs of consecutive codes, and the remaining keys come from one table
 * searched by name or by code. The ranges in keyCodeOf and keyNameOf have to agree, so that a name
 * written for a code reads back as the same code. The label shown to the player is made from that
 * name, so a new table row serves all three functions.
 */
#include "input/KeyNames.h"

#include "platform/Glfw.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The name has to be in capitals, since it is compared with text already turned to upper case.
struct NamedKey {
    const char* name;
    int code;
};

// Letters, digits and F1 to F25 follow from their codes' order; these are the rest.
constexpr std::array namedKeys = {
    NamedKey{"SPACE", GLFW_KEY_SPACE},
    NamedKey{"APOSTROPHE", GLFW_KEY_APOSTROPHE},
    NamedKey{"COMMA", GLFW_KEY_COMMA},
    NamedKey{"MINUS", GLFW_KEY_MINUS},
    NamedKey{"PERIOD", GLFW_KEY_PERIOD},
    NamedKey{"SLASH", GLFW_KEY_SLASH},
    NamedKey{"SEMICOLON", GLFW_KEY_SEMICOLON},
    NamedKey{"EQUAL", GLFW_KEY_EQUAL},
    NamedKey{"LEFT_BRACKET", GLFW_KEY_LEFT_BRACKET},
    NamedKey{"BACKSLASH", GLFW_KEY_BACKSLASH},
    NamedKey{"RIGHT_BRACKET", GLFW_KEY_RIGHT_BRACKET},
    NamedKey{"GRAVE_ACCENT", GLFW_KEY_GRAVE_ACCENT},
    NamedKey{"ESCAPE", GLFW_KEY_ESCAPE},
    NamedKey{"ENTER", GLFW_KEY_ENTER},
    NamedKey{"TAB", GLFW_KEY_TAB},
    NamedKey{"BACKSPACE", GLFW_KEY_BACKSPACE},
    NamedKey{"INSERT", GLFW_KEY_INSERT},
    NamedKey{"DELETE", GLFW_KEY_DELETE},
    NamedKey{"RIGHT", GLFW_KEY_RIGHT},
    NamedKey{"LEFT", GLFW_KEY_LEFT},
    NamedKey{"DOWN", GLFW_KEY_DOWN},
    NamedKey{"UP", GLFW_KEY_UP},
    NamedKey{"PAGE_UP", GLFW_KEY_PAGE_UP},
    NamedKey{"PAGE_DOWN", GLFW_KEY_PAGE_DOWN},
    NamedKey{"HOME", GLFW_KEY_HOME},
    NamedKey{"END", GLFW_KEY_END},
    NamedKey{"CAPS_LOCK", GLFW_KEY_CAPS_LOCK},
    NamedKey{"SCROLL_LOCK", GLFW_KEY_SCROLL_LOCK},
    NamedKey{"NUM_LOCK", GLFW_KEY_NUM_LOCK},
    NamedKey{"PRINT_SCREEN", GLFW_KEY_PRINT_SCREEN},
    NamedKey{"PAUSE", GLFW_KEY_PAUSE},
    NamedKey{"KP_DECIMAL", GLFW_KEY_KP_DECIMAL},
    NamedKey{"KP_DIVIDE", GLFW_KEY_KP_DIVIDE},
    NamedKey{"KP_MULTIPLY", GLFW_KEY_KP_MULTIPLY},
    NamedKey{"KP_SUBTRACT", GLFW_KEY_KP_SUBTRACT},
    NamedKey{"KP_ADD", GLFW_KEY_KP_ADD},
    NamedKey{"KP_ENTER", GLFW_KEY_KP_ENTER},
    NamedKey{"KP_EQUAL", GLFW_KEY_KP_EQUAL},
    NamedKey{"LEFT_SHIFT", GLFW_KEY_LEFT_SHIFT},
    NamedKey{"LEFT_CONTROL", GLFW_KEY_LEFT_CONTROL},
    NamedKey{"LEFT_ALT", GLFW_KEY_LEFT_ALT},
    NamedKey{"LEFT_SUPER", GLFW_KEY_LEFT_SUPER},
    NamedKey{"RIGHT_SHIFT", GLFW_KEY_RIGHT_SHIFT},
    NamedKey{"RIGHT_CONTROL", GLFW_KEY_RIGHT_CONTROL},
    NamedKey{"RIGHT_ALT", GLFW_KEY_RIGHT_ALT},
    NamedKey{"RIGHT_SUPER", GLFW_KEY_RIGHT_SUPER},
    NamedKey{"MENU", GLFW_KEY_MENU},
};

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// "F12" as 12, "KP_7" as 7 after their prefix; none unless all digits, within [first, last].
std::optional<int> numberAfter(const std::string& name, const std::string& prefix, int first, int last)
{
    // One or two characters must follow the prefix, which also keeps the number far from
    // overflowing. A leading zero is refused unless it stands alone: "F05" gives none, while
    // "KP_0" goes on to be read.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0
        || (name[prefix.size()] == '0' && name.size() > prefix.size() + 1)) {
        return std::nullopt;
    }
    int number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // Names that merely share the prefix end here or at the length check above, and the caller
        // goes on to its next kind of name.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return std::nullopt;
        }
        // For "F12" the number goes from 0 to 1, then to 1 * 10 + 2 = 12.
        number = number * 10 + (name[i] - '0');
    }
    return number >= first && number <= last ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<int> keyCodeOf(std::string_view text)
{
    const std::string name = upperCase(text);
    // The length check keeps "F" the letter apart from "F1" the function key, and guards name[0]
    // against empty text, which ends up as none.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<int>(name[0]);  // GLFW's letters and digits are their ASCII codes
    }
    if (const std::optional<int> f = numberAfter(name, "F", 1, 25)) {
        // The function keys' codes are consecutive from F1, so "F5" is F1's code plus 4.
        return GLFW_KEY_F1 + *f - 1;
    }
    // "KP_7" is settled here; "KP_ENTER" has too much after the prefix and is found in the table
    // instead.
    if (const std::optional<int> digit = numberAfter(name, "KP_", 0, 9)) {
        return GLFW_KEY_KP_0 + *digit;
    }
    const auto named = std::find_if(namedKeys.begin(), namedKeys.end(),
                                    [&name](const NamedKey& key) { return name == key.name; });
    return named != namedKeys.end() ? std::optional<int>(named->code) : std::nullopt;
}

std::string keyNameOf(int code)
{
    if ((code >= GLFW_KEY_A && code <= GLFW_KEY_Z) || (code >= GLFW_KEY_0 && code <= GLFW_KEY_9)) {
        return std::string(1, static_cast<char>(code));
    }
    // Appended rather than added to a literal, which GCC 12 wrongly warns about (-Wrestrict).
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25) {
        // The reverse of the sum in keyCodeOf: a code 4 above F1's gives "F5".
        return std::string("F").append(std::to_string(code - GLFW_KEY_F1 + 1));
    }
    if (code >= GLFW_KEY_KP_0 && code <= GLFW_KEY_KP_9) {
        return std::string("KP_").append(std::to_string(code - GLFW_KEY_KP_0));
    }
    const auto named = std::find_if(namedKeys.begin(), namedKeys.end(),
                                    [code](const NamedKey& key) { return code == key.code; });
    // "?" stands for unknown codes in messages and labels; keyCodeOf does not accept it as a name.
    return named != namedKeys.end() ? named->name : "?";
}

std::string keyLabelOf(int code)
{
    std::string name = keyNameOf(code);
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix.
    if (name.rfind("KP_", 0) == 0) {
        // Only the two letters are replaced. The underscore stays for the loop below to turn into
        // a space: "KP_ENTER" becomes "KEYPAD_ENTER", then "Keypad Enter".
        name.replace(0, 2, "KEYPAD");
    }
    bool wordStart = true;
    for (char& c : name) {
        if (c == '_') {
            c = ' ';
            wordStart = true;
        } else {
            // The name is in capitals already, so a word's first letter is kept and the rest
            // lowered: "LEFT_SHIFT" becomes "Left Shift". Digits pass unchanged, as in "F12".
            c = wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            wordStart = false;
        }
    }
    return name;
}
