#pragma once

#include <array>
#include <optional>
#include <string_view>

// A language the game ships a catalogue for.
struct ShippedLanguage {
    const char* code;     // gettext's name for it, as [game] language takes it: "pt_BR"
    const char* ownName;  // as its speakers write it, which is how the menu lists it: "Deutsch"
};

// The shipped languages in the order the menu lists them: by their own names, English among them.
inline constexpr std::array<ShippedLanguage, 8> shippedLanguageTable = {{
    {"de", "Deutsch"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
    {"pt_BR", "Português (Brasil)"},
}};

// The position of `code` in shippedLanguageTable; none for a language the game does not ship.
std::optional<std::size_t> shippedLanguageIndex(std::string_view code);
