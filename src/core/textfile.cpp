#include "textfile.h"

#include "codepage.h"
#include "datafile.h"
#include "unicode.h"

#include <cstring>
#include <string>

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";
constexpr char32_t Replacement = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view start)
{
    return bytes.substr(0, start.size()) == start;
}

// Valid sequences as they are; each maximal invalid part becomes one U+FFFD.
std::string RepairUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 8);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const Utf8Step step = DecodeUtf8At(bytes, pos);
        if (step.valid)
            text.append(bytes.substr(pos, step.length));
        else
            AppendUtf8(text, Replacement);
        pos += step.length;
    }
    return text;
}

// Surrogate pairs joined; a lone surrogate, or a last odd byte, becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    };
    const auto isHigh = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (isHigh(u) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
            AppendUtf8(text, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else if (isHigh(u) || isLow(u)) {
            AppendUtf8(text, Replacement);
        } else {
            AppendUtf8(text, u);
        }
    }
    if (i < bytes.size())
        AppendUtf8(text, Replacement);
    return text;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the
// code page leaves undefined map to the C1 controls of the same value, as
// Windows itself converts them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            text += byte;
        else
            AppendUtf8(text, b < 0xA0 ? Cp1252High[b - 0x80] : b);
    }
    return text;
}

unsigned EightBitCodePageFor(unsigned ansiCodePage, unsigned localeCodePage)
{
    constexpr unsigned Utf8 = 65001;
    if (ansiCodePage != Utf8)
        return ansiCodePage;
    // 0: a locale with no code page of its own (Unicode only).
    return localeCodePage == Utf8 || localeCodePage == 0 ? 1252 : localeCodePage;
}

std::string CodePageName(unsigned codePage)
{
    switch (codePage) {
    case 874:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
        return "Windows-" + std::to_string(codePage);
    case 932:
        return "Shift_JIS (code page 932)";
    case 936:
        return "GBK (code page 936)";
    case 949:
        return "Korean (code page 949)";
    case 950:
        return "Big5 (code page 950)";
    case 65001:
        return "UTF-8 (code page 65001)";
    default:
        return "code page " + std::to_string(codePage);
    }
}

bool IsUtf16Text(std::string_view bytes)
{
    return StartsWith(bytes, Utf16LEBom) || StartsWith(bytes, Utf16BEBom);
}

bool IsPlainAscii(std::string_view bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: most pieces and most files are plain ASCII.
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

TextEncoding DetectEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, Utf16LEBom))
        return TextEncoding::Utf16LE;
    if (StartsWith(bytes, Utf16BEBom))
        return TextEncoding::Utf16BE;
    if (StartsWith(bytes, Utf8Bom))
        return TextEncoding::Utf8WithBom;
    if (IsPlainAscii(bytes))
        return TextEncoding::Ascii;
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::CodePage;
}

const char* EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii:
        return "ASCII";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 with BOM";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    case TextEncoding::CodePage:
        return EightBitCodePageName();
    }
    return "unknown";
}

TextDecoder::TextDecoder(std::string_view file)
    : content_(file)
{
    // A BOM declares UTF-8: a stray invalid byte in such a file is shown as
    // U+FFFD rather than turning every other non-ASCII letter into mojibake.
    if (StartsWith(file, Utf8Bom)) {
        content_ = file.substr(Utf8Bom.size());
        encoding_ = Encoding::Utf8WithBom;
    }
}

TextDecoder TextDecoder::ForDecodedText(std::string_view text)
{
    TextDecoder decoder{std::string_view()};
    decoder.content_ = text;
    decoder.encoding_ = Encoding::Utf8WithBom;
    return decoder;
}

std::string TextDecoder::Decode(std::string_view piece)
{
    if (IsPlainAscii(piece))
        return std::string(piece);
    if (encoding_ == Encoding::Undecided)
        encoding_ = IsValidUtf8(content_) ? Encoding::Utf8 : Encoding::CodePage;
    switch (encoding_) {
    case Encoding::Utf8:
        // Cut at ASCII bytes out of valid UTF-8: valid too. A BOM inside
        // the file is an ordinary character and stays.
        return std::string(piece);
    case Encoding::Utf8WithBom:
        return RepairUtf8(piece);
    case Encoding::CodePage:
    case Encoding::Undecided:
        break;
    }
    return DecodeEightBit(piece);
}

bool NeedsDecodingWhole(std::string_view bytes)
{
    if (IsUtf16Text(bytes))
        return true;
    return EightBitCodePageIsMultiByte() && DetectEncoding(bytes) == TextEncoding::CodePage;
}

std::string DecodeText(std::string_view bytes)
{
    if (StartsWith(bytes, Utf16LEBom))
        return DecodeUtf16(bytes.substr(Utf16LEBom.size()), false);
    if (StartsWith(bytes, Utf16BEBom))
        return DecodeUtf16(bytes.substr(Utf16BEBom.size()), true);
    TextDecoder decoder(bytes);
    return decoder.Decode(decoder.Content());
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    const std::size_t size = text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> ReadTextFileLines(const std::string& path)
{
    return ReadingFile(path, [&] { return SplitLines(DecodeText(ReadDataFile(path, MaxTextFileBytes))); });
}
