#pragma once

#include <locale.h>

#include <filesystem>
#include <optional>
#include <string>

// The language of the texts on screen, looked up with gettext in the game's catalogues. The
// system's language is gettext's choice from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); a
// language the player chose overrides it. Lookups run in a messages locale of their own, set only
// around each lookup, so that nothing else the program says (the C library's words in the
// console's messages) changes language, and numbers everywhere keep the C locale's point.
class GameLanguage {
public:
    // Looks texts up in the catalogues under `catalogues` (LANG/LC_MESSAGES/brine-dart.mo), in
    // `language`.
    GameLanguage(const std::filesystem::path& catalogues, const std::string& language);
    ~GameLanguage();
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    // The catalogues beside the game ("assets/locale", a build's), else where the system keeps them.
    static std::filesystem::path installedCatalogues();

    // `language`: a catalogue's name ("de", "pt_BR"), or empty for the system's.
    void choose(const std::string& language);
    // Counts the choices: texts made in one language are made again when it changes.
    unsigned version() const { return choices; }

    const char* lookUp(const char* english) const;
    const char* lookUp(const char* context, const char* english) const;
    // The language's decimal separator: "," in German, "." in English.
    const std::string& decimalSeparator() const { return separator; }

    static constexpr const char* domain = "brine-dart";

private:
    std::optional<std::string> systemLanguage;  // LANGUAGE as the game found it
    locale_t messages = nullptr;  // the lookups' messages locale
    std::string separator = ".";
    unsigned choices = 0;
};
