/*
 * Codes must match exactly, letter case included: "pt_br" does not find "pt_BR".
 */
#include "language/Languages.h"

std::optional<std::size_t> shippedLanguageIndex(std::string_view code)
{
    for (std::size_t i = 0; i < shippedLanguageTable.size(); ++i) {
        if (code == shippedLanguageTable[i].code) {
            return i;
        }
    }
    return std::nullopt;
}
