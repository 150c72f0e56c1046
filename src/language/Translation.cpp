/*
 * Passes text lookups to the game's language object and falls back to plain English values while
 * there is none. Also formats text and swaps decimal points.
 */
#include "language/Translation.h"

#include "app/Game.h"
#include "language/GameLanguage.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

const char* tr(const char* english)
{
    return game.language != nullptr ? game.language->lookUp(english) : english;
}

const char* trc(const char* context, const char* english)
{
    return game.language != nullptr ? game.language->lookUp(context, english) : english;
}

const char* decimalSeparator()
{
    return game.language != nullptr ? game.language->decimalSeparator().c_str() : ".";
}

std::string localNumber(std::string number)
{
    const std::string separator = decimalSeparator();
    if (separator == ".") {
        return number;
    }
    // The search goes on behind the inserted separator, so the new text is never searched again.
    for (std::size_t at = number.find('.'); at != std::string::npos; at = number.find('.', at + separator.size())) {
        number.replace(at, 1, separator);
    }
    return number;
}

std::string printed(const char* format, ...)
{
    std::va_list values;
    va_start(values, format);
    // The first vsnprintf, which only measures, uses up `values`; the second needs its own copy. A
    // failed measurement gives an empty string.
    std::va_list again;
    va_copy(again, values);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

unsigned languageVersion()
{
    return game.language != nullptr ? game.language->version() : 0;
}
