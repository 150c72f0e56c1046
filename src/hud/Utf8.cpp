#include "hud/Utf8.h"

#include <optional>

namespace {

// The bits a sequence's first byte is matched by, and what a sequence of that form holds.
struct LeadForm {
    unsigned char mask;     // bits that tell the form
    unsigned char pattern;  // their value in this form
    std::size_t length;     // bytes in the sequence
    char32_t smallest;      // the lowest code this length may encode: lower ones are overlong
};

constexpr LeadForm leadForms[] = {
    {0x80, 0x00, 1, 0x0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

constexpr char32_t largestCode = 0x10FFFF;

struct Sequence {
    char32_t code;
    std::size_t length;  // bytes
};

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

const LeadForm* leadFormOf(unsigned char byte)
{
    for (const LeadForm& form : leadForms) {
        if ((byte & form.mask) == form.pattern) {
            return &form;
        }
    }
    return nullptr;
}

// The well-formed sequence `text` starts with, if it starts with one.
std::optional<Sequence> leadingSequence(std::string_view text)
{
    const auto first = static_cast<unsigned char>(text.front());
    const LeadForm* form = leadFormOf(first);
    if (form == nullptr || text.size() < form->length) {
        return std::nullopt;
    }
    char32_t code = first & static_cast<unsigned char>(~form->mask);
    for (std::size_t index = 1; index < form->length; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!isContinuation(byte)) {
            return std::nullopt;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < form->smallest || isSurrogate(code) || code > largestCode) {
        return std::nullopt;
    }
    return Sequence{code, form->length};
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string codes;
    codes.reserve(text.size());
    while (!text.empty()) {
        const std::optional<Sequence> sequence = leadingSequence(text);
        codes.push_back(sequence ? sequence->code : replacementCharacter);
        text.remove_prefix(sequence ? sequence->length : 1);
    }
    return codes;
}
