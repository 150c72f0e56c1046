#pragma once

#include <string>

// The texts a player reads on screen, looked up in the catalogue of the language in use
// (GameLanguage). The console's messages are never looked up: they stay English in every language.
// Without a language in use or a catalogue for it, every text is its English self.

// `english` in the language in use.
const char* tr(const char* english);
// The same for an English word that needs telling apart, by `context`, from the same word elsewhere.
const char* trc(const char* context, const char* english);

// Mark `english` for the catalogues' template where it is named (in a table) and shown elsewhere,
// through tr or trc.
constexpr const char* N_(const char* english)
{
    return english;
}
constexpr const char* NC_(const char* /*context*/, const char* english)
{
    return english;
}

// `format` filled in as printf does; a translated format may take its values in another order
// ("%2$s ... %1$s").
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The language's decimal separator: "," in German, "." in English.
const char* decimalSeparator();
// `number` ("61.2", as printf writes it) with the language's decimal separator ("61,2").
std::string localNumber(std::string number);

// Counts the language's changes: texts made in one language are made again when it differs.
unsigned languageVersion();
