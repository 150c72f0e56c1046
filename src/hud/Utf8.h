#pragma once

#include <string>
#include <string_view>

// What each byte of text that is not well-formed UTF-8 decodes to.
constexpr char32_t replacementCharacter = U'\uFFFD';

// The code points of the UTF-8 `text`. A byte that does not begin a well-formed sequence (a lone
// continuation byte, a sequence cut short, an overlong form, a surrogate, a code beyond U+10FFFF, a
// byte no sequence begins with) decodes to one replacementCharacter, and decoding goes on at the
// byte after it: one bad byte costs one character, never the good text that follows.
std::u32string decodeUtf8(std::string_view text);
