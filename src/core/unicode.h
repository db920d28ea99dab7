#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The little of Unicode the core needs: stepping through UTF-8, writing it,
// and simple case folding.

struct Utf8Step {
    char32_t codePoint = 0; // valid only when valid is true
    std::size_t length = 1; // bytes taken; when invalid, the maximal invalid part (at least 1)
    bool valid = false;
};

// The code point that starts at text[pos] (pos < text.size()).
Utf8Step DecodeUtf8At(std::string_view text, std::size_t pos);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

void AppendUtf8(std::string& out, char32_t codePoint);

// ASCII's capital letters lowered, every other byte as it is: how names made
// of ASCII letters (keys, extensions, a manifest's words) compare ignoring
// case, and the ASCII part of every comparison that ignores case.
constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiLowered(std::string_view text);

// The simple case folding of a code point, for ASCII, Latin-1, Latin
// Extended-A and -B (mostly), Latin Extended Additional, Greek, Cyrillic,
// Armenian and the full-width Latin letters; other code points are returned
// unchanged.
char32_t FoldCase(char32_t codePoint);
