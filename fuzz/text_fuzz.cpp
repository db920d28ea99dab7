// Text decoding and line splitting on arbitrary bytes, and the same bytes
// loaded from a file into a string list.

#include "exception.h"
#include "fuzzcore.h"
#include "stringlist.h"
#include "textfile.h"
#include "unicode.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The text with every line break written as LF and a final one dropped: what
// the lines joined by LF must give.
std::string NormalisedBreaks(const std::string& text)
{
    std::string normalised;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        normalised += text[i] == '\r' ? '\n' : text[i];
    }
    if (!normalised.empty() && normalised.back() == '\n')
        normalised.pop_back();
    return normalised;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeUtf8At(text, pos).length)
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextEncoding encoding = DetectEncoding(bytes);
    const bool bom = encoding == TextEncoding::Utf8WithBom;
    const std::string_view content = bom ? bytes.substr(3) : bytes;

    const std::string text = DecodeText(bytes);
    FUZZ_CHECK(IsValidUtf8(text));
    switch (encoding) {
    case TextEncoding::Ascii:
    case TextEncoding::Utf8:
        FUZZ_CHECK(text == content);
        break;
    case TextEncoding::Utf8WithBom:
        if (IsValidUtf8(content))
            FUZZ_CHECK(text == content);
        else
            FUZZ_CHECK(text.size() >= 3 && CodePoints(text) <= content.size());
        break;
    case TextEncoding::CodePage:
        FUZZ_CHECK(CodePoints(text) == content.size()); // one character a byte
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        FUZZ_CHECK(CodePoints(text) <= (size - 2 + 1) / 2); // at most one character per unit
        break;
    }
    if (encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE && IsPlainAscii(content))
        FUZZ_CHECK(text == content);

    const std::vector<std::string> lines = SplitLines(text);
    FUZZ_CHECK(lines.empty() == text.empty());
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(Joined(lines) == NormalisedBreaks(text));

    // The file's name as a collection may write it: another letter case.
    WriteCoreFuzzFile("Notes.TXT", data, size);
    const std::string asWritten = CoreFuzzFolder() + "/NOTES.txt";
    TStringList list(std::vector<std::string>{"before"});
    try {
        list.LoadFromFile(asWritten);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        FUZZ_CHECK(!"a readable file of a few KB failed to load");
    }
    FUZZ_CHECK(list.Lines() == lines);
    return 0;
}
