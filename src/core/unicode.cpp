#include "unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// Pairs of capital and small letters next to each other: the capital at an
// even (evenUpper) or odd code point.
char32_t FoldPair(char32_t c, bool evenUpper)
{
    const bool upper = ((c & 1) == 0) == evenUpper;
    return upper ? c + 1 : c;
}

char32_t FoldLatinExtended(char32_t c)
{
    if (c <= 0x17F) { // Latin Extended-A
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
            return c; // dotted I, dotless i, kra, n preceded by apostrophe
        if (c == 0x178)
            return 0xFF;
        if (c == 0x17F)
            return 's'; // long s
        if (c < 0x138)
            return FoldPair(c, true);
        if (c < 0x149)
            return FoldPair(c, false);
        if (c < 0x178)
            return FoldPair(c, true);
        return FoldPair(c, false); // 0x179..0x17E
    }
    // Latin Extended-B: the regular runs and the digraphs.
    switch (c) {
    case 0x1C4: case 0x1C5: return 0x1C6;
    case 0x1C7: case 0x1C8: return 0x1C9;
    case 0x1CA: case 0x1CB: return 0x1CC;
    case 0x1F1: case 0x1F2: return 0x1F3;
    default: break;
    }
    if (c >= 0x1CD && c <= 0x1DC)
        return FoldPair(c, false);
    if ((c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F) || (c >= 0x222 && c <= 0x233))
        return FoldPair(c, true);
    return c;
}

char32_t FoldGreek(char32_t c)
{
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    switch (c) {
    case 0x345: return 0x3B9;
    case 0x370: case 0x372: case 0x376: return c + 1;
    case 0x37F: return 0x3F3;
    case 0x386: return 0x3AC;
    case 0x388: case 0x389: case 0x38A: return c + 0x25;
    case 0x38C: return 0x3CC;
    case 0x38E: case 0x38F: return c + 0x3F;
    case 0x3C2: return 0x3C3; // final sigma
    case 0x3CF: return 0x3D7;
    case 0x3D0: return 0x3B2;
    case 0x3D1: return 0x3B8;
    case 0x3D5: return 0x3C6;
    case 0x3D6: return 0x3C0;
    case 0x3F0: return 0x3BA;
    case 0x3F1: return 0x3C1;
    case 0x3F4: return 0x3B8;
    case 0x3F5: return 0x3B5;
    case 0x3F7: return 0x3F8;
    case 0x3F9: return 0x3F2;
    case 0x3FA: return 0x3FB;
    case 0x3FD: case 0x3FE: case 0x3FF: return c - 0x82;
    default: break;
    }
    if (c >= 0x3D8 && c <= 0x3EF)
        return FoldPair(c, true);
    return c;
}

char32_t FoldCyrillic(char32_t c)
{
    if (c <= 0x40F)
        return c + 0x50;
    if (c <= 0x42F)
        return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return FoldPair(c, true);
    if (c == 0x4C0)
        return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE)
        return FoldPair(c, false);
    return c;
}

} // namespace

Utf8Step DecodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1, true};
    int more = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t c = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        more = 1;
        c = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        more = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        more = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return {0, 1, false};
    }
    std::size_t length = 1;
    for (int i = 0; i < more; ++i, ++length) {
        if (pos + length >= text.size() || !InRange(byte(pos + length), low, high))
            return {0, length, false};
        c = (c << 6) | (byte(pos + length) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {c, length, true};
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
    std::size_t pos = 0;
    while (pos < size) {
        // Runs of ASCII 32 and 8 bytes at a time: most text is mostly ASCII.
        while (size - pos >= 32) {
            std::uint64_t words[4];
            std::memcpy(words, data + pos, sizeof words);
            if ((words[0] | words[1] | words[2] | words[3]) & HighBits)
                break;
            pos += 32;
        }
        while (size - pos >= 8) {
            std::uint64_t word;
            std::memcpy(&word, data + pos, sizeof word);
            if (word & HighBits)
                break;
            pos += 8;
        }
        // Then byte by byte up to the next run.
        const std::size_t stop = std::min(size, pos + 32);
        while (pos < stop) {
            const unsigned char lead = data[pos];
            if (lead < 0x80) {
                ++pos;
                continue;
            }
            // Two-byte letters (accented Latin, Greek, Cyrillic) inline.
            if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < size && (data[pos + 1] & 0xC0) == 0x80) {
                pos += 2;
                continue;
            }
            const Utf8Step step = DecodeUtf8At(bytes, pos);
            if (!step.valid)
                return false;
            pos += step.length;
        }
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t FoldCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c < 0x100) {
        if (c == 0xB5)
            return 0x3BC; // micro sign: Greek mu
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            return c + 0x20;
        return c;
    }
    if (c < 0x250)
        return FoldLatinExtended(c);
    if (c >= 0x345 && c < 0x400)
        return FoldGreek(c);
    if (c >= 0x400 && c < 0x530)
        return FoldCyrillic(c);
    if (c >= 0x531 && c <= 0x556)
        return c + 0x30; // Armenian
    if (c >= 0x1E00 && c <= 0x1EFF) {
        if (c == 0x1E9E)
            return 0xDF; // capital sharp s
        if (c <= 0x1E95 || c >= 0x1EA0)
            return FoldPair(c, true);
        if (c == 0x1E9B)
            return 0x1E61;
        return c;
    }
    switch (c) {
    case 0x1FBE: return 0x3B9;
    case 0x2126: return 0x3C9; // ohm sign
    case 0x212A: return 'k'; // kelvin sign
    case 0x212B: return 0xE5; // angstrom sign
    default: break;
    }
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20; // full-width Latin
    return c;
}

std::string AsciiLowered(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}
