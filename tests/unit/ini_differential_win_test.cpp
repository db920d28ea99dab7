// Our INI reader against the system's profile functions, read the way the
// window framework's TIniFile reads a catalogue: GetPrivateProfileSectionNamesW
// for the titles; for a section, GetPrivateProfileStringW with no key name for
// its key names, up to the first empty one, then each key's value. On a table
// of files and on a few hundred generated ones, both must give the same titles
// and the same lines, except where we decided to do better than Windows (see
// WindowsLinesAsWeDecided). Wine reads files in the ANSI code page, so the
// files are ASCII, Windows-1252 or UTF-16 with a BOM (and UTF-8 with a BOM
// over ASCII text): never UTF-8 without one, which we read as UTF-8 and
// Windows as Windows-1252.

#include "inifile.h"
#include "stringlist.h"
#include "tempdir.h"
#include "textfile.h"
#include "widetext.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A list of NUL-terminated strings ended by an empty one, as the profile
// functions return them; reading stops at the first empty string.
Lines SplitNulList(const std::wstring& buffer)
{
    Lines items;
    std::size_t pos = 0;
    while (pos < buffer.size() && buffer[pos] != L'\0') {
        const std::size_t end = buffer.find(L'\0', pos);
        items.push_back(ToUtf8(std::wstring_view(buffer).substr(pos, end - pos)));
        pos = end + 1;
    }
    return items;
}

// Calls fill(buffer, size) with a buffer that grows until the result fits:
// the functions return size - 2 (lists) or size - 1 (one string) when they cut
// the result short.
template <typename Fill>
std::wstring WithGrowingBuffer(Fill fill, DWORD cutShort)
{
    for (DWORD size = 4096;; size *= 4) {
        std::wstring buffer(size + 2, L'\0');
        const DWORD length = fill(buffer.data(), size);
        if (length < size - cutShort || size > (1u << 26)) {
            buffer.resize(length + 2); // lists keep their closing NULs
            return buffer;
        }
    }
}

Lines WindowsSectionNames(const std::wstring& path)
{
    return SplitNulList(WithGrowingBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, path.c_str()); }, 2));
}

std::string WindowsValue(const std::wstring& path, const std::wstring& section, const std::wstring& key)
{
    const std::wstring value = WithGrowingBuffer(
        [&](wchar_t* buffer, DWORD size) {
            return GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, size, path.c_str());
        },
        1);
    return ToUtf8(value.c_str());
}

// The framework's ReadSectionValues: the key names, then "key=value" for each.
Lines WindowsSectionValues(const std::wstring& path, const std::string& section)
{
    const std::wstring wideSection = ToWide(section);
    const Lines keys = SplitNulList(WithGrowingBuffer(
        [&](wchar_t* buffer, DWORD size) {
            return GetPrivateProfileStringW(wideSection.c_str(), nullptr, L"", buffer, size, path.c_str());
        },
        2));
    Lines lines;
    for (const std::string& key : keys)
        lines.push_back(key + "=" + WindowsValue(path, wideSection, ToWide(key)));
    return lines;
}

bool ContainsIgnoringCase(const Lines& names, const std::string& name)
{
    for (const std::string& listed : names) {
        if (SameTextIgnoringCase(listed, name))
            return true;
    }
    return false;
}

std::string_view TrimmedForTest(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string KeyOf(const std::string& line)
{
    return line.substr(0, line.find('='));
}

// Whether the first occurrence of the section holds a line whose key is
// empty ("=value", "  = value").
bool HasEmptyKey(const std::string& bytes, const std::string& section)
{
    bool inside = false;
    for (const std::string& raw : SplitLines(DecodeText(bytes))) {
        const std::string line = std::string(TrimmedForTest(raw));
        if (line.starts_with('[') && line.find(']') != std::string::npos) {
            if (inside)
                return false;
            const std::string name(TrimmedForTest(std::string_view(line).substr(1, line.rfind(']') - 1)));
            inside = SameTextIgnoringCase(name, section);
        } else if (inside && !line.starts_with(';') && line.find('=') != std::string::npos &&
                   TrimmedForTest(std::string_view(line).substr(0, line.find('='))).empty()) {
            return true;
        }
    }
    return false;
}

struct Tally {
    int files = 0;
    int sections = 0;
    int repeatedKeys = 0; // sections where Windows listed a key more than once
    int emptyKeys = 0;    // sections whose key list Windows ended at an empty key
};

// Windows' lines of a section, with the differences we decided on taken out.
Lines WindowsLinesAsWeDecided(const Lines& windows, const Lines& ours, const std::string& bytes,
                              const std::string& section, Tally& tally)
{
    Lines kept;
    Lines keys;
    for (const std::string& line : windows) {
        // A key written twice: Windows names it each time (each with the
        // first value). The menu looks a key up by its first line, so a
        // repeat adds nothing and we list the key once.
        if (ContainsIgnoringCase(keys, KeyOf(line)))
            continue;
        keys.push_back(KeyOf(line));
        kept.push_back(line);
    }
    if (kept.size() != windows.size())
        ++tally.repeatedKeys;
    // A line with an empty key: Windows' list of key names ends at its empty
    // name, so the framework never sees the keys after it. The line is no
    // key, and we keep the keys after it: Windows' lines are then the first
    // of ours.
    if (kept.size() < ours.size() && HasEmptyKey(bytes, section) &&
        Lines(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(kept.size())) == kept) {
        ++tally.emptyKeys;
        return ours;
    }
    return kept;
}

std::string Shown(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '\\') {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            shown += escape;
        }
    }
    return shown;
}

class IniAgainstWindows : public ::testing::Test {
protected:
    void Compare(const std::string& bytes)
    {
        // A new name for every file: the system may keep a file it has read.
        const std::string name = "case" + std::to_string(tally.files++) + ".ini";
        folder.Write(name, bytes);
        const std::wstring path = ToWide(folder.Absolute(name));
        SCOPED_TRACE("file " + name + ": " + Shown(bytes));

        const TIniFile ini("./" + name);
        TStringList read;
        ini.ReadSections(read);
        const Lines names = read.Lines();
        ASSERT_EQ(names, WindowsSectionNames(path));
        Lines asked;
        for (const std::string& section : names) {
            if (ContainsIgnoringCase(asked, section))
                continue;
            asked.push_back(section);
            ++tally.sections;
            ini.ReadSectionValues(section, read);
            const Lines ours = read.Lines();
            const Lines windows = WindowsSectionValues(path, section);
            EXPECT_EQ(ours, WindowsLinesAsWeDecided(windows, ours, bytes, section, tally)) << "[" << section << "]";
        }
    }

    TempDir folder;
    Tally tally;
};

// UTF-16 with a BOM of text given as UTF-8.
std::string Utf16(const std::string& utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t unit : ToWide(utf8)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST_F(IniAgainstWindows, OnATableOfFiles)
{
    const std::string files[] = {
        "",
        "size=1\n[G]\nsize=2\n",
        "[Game]\r\nSize = 12M \r\ntype=\"Action\"\r\ndesc='x'\r\npath=\"odd'\r\nq=\"\"\r\n",
        "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n",
        "[A]\n[b]\nk=2\n[B]\nk=3\n",
        "[G]\nx=1\n[H=1\n[Open\ny=2\n",
        "[G]\nx=1\n[]\ny=2\n[   ]\nz=3\n[H]\nw=4\n",
        "[G]\nk=1\nK=2\nk=3\n",
        "[G]\na=1\n=v\nb=2\n",
        "  [ Spaced Name ]  \n  key  =  value with  blanks  \n",
        "[G] ; note\nk=v ; not a comment\n;c=1\n  ;d=2\nnoequals\nt=a=b\n",
        "[Game [Deluxe]]\nk=1\n[[x]\nk=2\n[D]=3\nk=3\n",
        "[Caf\xE9]\nd\xE9j\xE0=vu\n[CAF\xC9]\nx=\x80 \x93q\x94\n",
        "[\xC0]\n\xE0=1\n[\x8A\x9A]\n\x8E=\x9E\n[\xDE]\n\xFE=\xFF\n",
        "\xEF\xBB\xBF[First]\nk=1\n",
        Utf16("[Caf\xC3\xA9]\r\nk=\xE2\x80\x9Cq\xE2\x80\x9D\r\n[\xD0\x96]\r\n\xD0\xB6=1\r\n", false),
        Utf16("[A]\n[b]\n[]\nk=1\n[c\n[a]\nk=2\n", true),
    };
    for (const std::string& bytes : files)
        Compare(bytes);
}

// Files built from the ingredients that matter.
class FileGenerator {
public:
    explicit FileGenerator(unsigned seed) : random_(seed) {}

    std::string File()
    {
        const std::string lineEnd = Pick({"\r\n", "\n", "\r\n", "\n", "\r"});
        std::string text;
        for (int n = Number(0, 14); n > 0; --n)
            text += Line() + (Number(0, 20) == 0 ? Pick({"\r\n", "\n"}) : lineEnd);
        if (Number(0, 3) == 0 && !text.empty())
            text.pop_back(); // no final line break (or a CR alone at the end)
        switch (Number(0, 9)) {
        case 0:
            return Utf16(DecodeText(text), false);
        case 1:
            return Utf16(DecodeText(text), true);
        case 2:
            return "\xEF\xBB\xBF" + AsciiOnly(text);
        default:
            return text; // ASCII or Windows-1252
        }
    }

private:
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string Pick(std::initializer_list<const char*> choices)
    {
        return *(choices.begin() + Number(0, static_cast<int>(choices.size()) - 1));
    }

    std::string Blanks() { return Pick({"", "", "", " ", "  ", "\t", " \t "}); }

    std::string Name()
    {
        return Pick({"Game", "game", "GAME", "Other", "x", "Caf\xE9", "CAF\xC9", "\x8A\x9E", "\x9A\x8E", "Two Words",
                     "", " ", "a]b", "[x", "\"q\"", "a=b", ";c"});
    }

    std::string Key()
    {
        return Pick({"size", "SIZE", "Size", "type", "pic", "k", "two words", "\xE9t\xE9", "\xC9T\xC9", "", "'a'",
                     "\"b\""});
    }

    std::string Value()
    {
        return Pick({"1", "12M", "", "\"quoted\"", "'single'", "\"odd'", "\"\"", "'", "a=b", "x ; y", "\x80uro",
                     "caf\xE9", "\x93q\x94", " say \"hi\" ", "[x]", "=", "\xA0"});
    }

    std::string Line()
    {
        switch (Number(0, 11)) {
        case 0:
        case 1:
        case 2:
            return Blanks() + "[" + Blanks() + Name() + Blanks() + "]" + Pick({"", "", " ; note", "x", "]"}) + Blanks();
        case 3:
            return Blanks() + "[" + Name() + Pick({"", "=1", " =x"}); // no "]"
        case 4:
            return Blanks() + Pick({";", "; size=1", ";[Game]", "#not a comment=1"});
        case 5:
            return Blanks();
        case 6:
            return Pick({"junk", "no equals here", "[", "]"});
        default:
            return Blanks() + Key() + Blanks() + "=" + Blanks() + Value() + Blanks();
        }
    }

    static std::string AsciiOnly(std::string text)
    {
        for (char& c : text) {
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        }
        return text;
    }

    std::mt19937 random_;
};

TEST_F(IniAgainstWindows, OnGeneratedFiles)
{
    FileGenerator generator(20240612);
    for (int i = 0; i < 400; ++i)
        Compare(generator.File());
    std::printf("compared %d files, %d sections; decided differences: %d sections with a key written twice, "
                "%d sections whose keys Windows ends at an empty key\n",
                tally.files, tally.sections, tally.repeatedKeys, tally.emptyKeys);
}

} // namespace
