// The INI reader on arbitrary bytes: the whole input is the file, and its
// first line, without blanks and brackets, is also a section name to look up.
// Besides simple invariants, the byte scanner must agree with the plain model
// of the rules (tests/support/inimodel.h) that works on the decoded lines, and
// with the outline the collection checker reads (inioutline.h).

#include "fuzzcore.h"
#include "inifile.h"
#include "inioutline.h"
#include "inimodel.h"
#include "stringlist.h"
#include "textfile.h"
#include "unicode.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

bool IsTrimmed(const std::string& text)
{
    return text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()));
}

std::string_view TrimmedBytes(std::string_view text)
{
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A name looked up by the first line: "[ Game ]" asks for "Game".
std::string FirstLineName(std::string_view bytes)
{
    std::size_t end = 0;
    while (end < bytes.size() && end < 256 && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    std::string_view line = TrimmedBytes(bytes.substr(0, end));
    if (!line.empty() && line.front() == '[')
        line.remove_prefix(1);
    if (!line.empty() && line.back() == ']')
        line.remove_suffix(1);
    return DecodeText(TrimmedBytes(line));
}

bool ContainsIgnoringCase(const Lines& names, const std::string& name)
{
    for (const std::string& listed : names) {
        if (SameTextIgnoringCase(listed, name))
            return true;
    }
    return false;
}

// Every line of a section is "key=value" with a key that is trimmed, not
// empty, unique ignoring case, and could not have been a comment or a header.
void CheckValues(const Lines& lines)
{
    Lines keys;
    for (const std::string& line : lines) {
        FUZZ_CHECK(!HasLineBreak(line));
        FUZZ_CHECK(IsValidUtf8(line));
        const std::size_t eq = line.find('=');
        FUZZ_CHECK(eq != std::string::npos);
        const std::string key = line.substr(0, eq);
        FUZZ_CHECK(IsTrimmed(key));
        FUZZ_CHECK(!key.empty() && !key.starts_with(';'));
        // A line that starts with "[" and holds a "]" is a header.
        if (key.starts_with('['))
            FUZZ_CHECK(line.find(']') == std::string::npos);
        if (keys.size() < 64)
            FUZZ_CHECK(!ContainsIgnoringCase(keys, key));
        keys.push_back(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Lines names = IniSectionNames(bytes);
    for (const std::string& name : names) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(!HasLineBreak(name));
        FUZZ_CHECK(IsTrimmed(name));
        FUZZ_CHECK(IsValidUtf8(name));
    }

    // Listed sections, the first, the last and one picked by the input.
    if (!names.empty()) {
        for (const std::size_t i : {std::size_t(0), names.size() - 1, size % names.size()})
            CheckValues(IniSectionValues(bytes, names[i]));
    }

    const std::string asked = FirstLineName(bytes);
    const Lines lines = IniSectionValues(bytes, asked);
    CheckValues(lines);
    if (!ContainsIgnoringCase(names, asked))
        FUZZ_CHECK(lines.empty());

    const Lines model = IniModelLines(bytes);
    FUZZ_CHECK(names == IniModelNames(model));
    FUZZ_CHECK(lines == IniModelValues(model, asked));
    if (!names.empty())
        FUZZ_CHECK(IniSectionValues(bytes, names.back()) == IniModelValues(model, names.back()));

    // The checker's outline: the listed sections are the reader's names, and
    // the first occurrence's first keys are the reader's lines.
    const IniOutline outline = OutlineIni(bytes);
    Lines listed;
    const IniSectionOutline* first = nullptr;
    for (const IniSectionOutline& section : outline.sections) {
        if (!section.listed)
            continue;
        listed.push_back(section.name);
        if (!first && !names.empty() && SameTextIgnoringCase(section.name, names.back()))
            first = &section;
    }
    FUZZ_CHECK(listed == names);
    if (first) {
        Lines keys;
        Lines firstLines;
        for (const IniKeyLine& key : first->keys) {
            if (!ContainsIgnoringCase(keys, key.key)) {
                keys.push_back(key.key);
                firstLines.push_back(key.key + "=" + key.value);
            }
        }
        FUZZ_CHECK(firstLines == IniSectionValues(bytes, names.back()));
    }
    return 0;
}
