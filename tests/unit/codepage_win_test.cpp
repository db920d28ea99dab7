// Text that is neither UTF-16 with a byte-order mark nor valid UTF-8 is read
// in the system's ANSI code page on Windows, titles and catalogue values
// too, as the system's own profile functions read it; the checker names the
// code page. CTest runs this program under Wine in several locales
// (LOCPATH and LC_ALL: en, ru_RU for 1251, ja_JP for 932) and says which
// code page each should give in GAMEMENU_TEST_CODE_PAGE.
#include "codepage.h"
#include "codepagecalls_win.h"
#include "encodings.h"
#include "finding.h"
#include "inifile.h"
#include "stringlist.h"
#include "tempdir.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text in the code page, and what it reads as.
struct Sample {
    std::string bytes;
    std::string text; // UTF-8
    const char* name;
};

Sample SampleOf(unsigned codePage)
{
    switch (codePage) {
    case 1251: // "Привет, мир"
        return {"\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0",
                "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80", "Windows-1251"};
    case 932: // "ソフト表" (the second bytes of ソ and 表 are "\")
        return {"\x83\x5C\x83\x74\x83\x67\x95\x5C",
                "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE8\xA1\xA8", "Shift_JIS (code page 932)"};
    default: // "café €…"
        return {"caf\xE9 \x80\x85", "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\xA6", "Windows-1252"};
    }
}

unsigned ExpectedCodePage()
{
    const char* expected = std::getenv("GAMEMENU_TEST_CODE_PAGE");
    return expected ? static_cast<unsigned>(std::strtoul(expected, nullptr, 10)) : 1252;
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                             text.data(), static_cast<int>(text.size()))));
    return text;
}

class CodePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Else the locale the test was meant for is not in effect (under
        // Wine: LOCPATH and LC_ALL), and nothing below means anything.
        ASSERT_EQ(GetACP(), ExpectedCodePage()) << "the system's ANSI code page is not the one this run is for";
    }
    const Sample sample = SampleOf(ExpectedCodePage());
};

TEST_F(CodePage, IsTheSystemsAnsiCodePage)
{
    EXPECT_EQ(EightBitCodePage(), ExpectedCodePage());
    EXPECT_STREQ(EightBitCodePageName(), sample.name);
    EXPECT_EQ(EightBitCodePageIsMultiByte(), ExpectedCodePage() == 932);
}

TEST_F(CodePage, TextFilesAreReadInIt)
{
    const std::string file = "Line one\r\n" + sample.bytes + "\r\n";
    EXPECT_EQ(DetectEncoding(file), TextEncoding::CodePage);
    EXPECT_STREQ(EncodingName(TextEncoding::CodePage), sample.name);
    EXPECT_EQ(DecodeText(file), "Line one\r\n" + sample.text + "\r\n");
    // UTF-8 and UTF-16 are read as they are, whatever the code page.
    EXPECT_EQ(DecodeText(sample.text), sample.text);
    EXPECT_EQ(DecodeText(std::string("\xFF\xFE" "A\0", 4)), "A");
}

TEST_F(CodePage, TitlesAndValuesAreReadInItAsTheProfileFunctionsReadThem)
{
    TempDir folder;
    const std::string catalogue = "[" + sample.bytes + "]\r\ntype=" + sample.bytes + "\r\n" + sample.bytes
                                  + "=value\r\n[Plain]\r\ntype=Puzzle\r\n";
    folder.Write("menudata/gamelistdb.ini", catalogue);

    TIniFile ini("./menudata/gamelistdb.ini");
    TStringList titles;
    ini.ReadSections(titles);
    EXPECT_EQ(titles.ToStringList(), (std::vector<std::string>{sample.text, "Plain"}));
    TStringList values;
    ini.ReadSectionValues(sample.text, values);
    EXPECT_EQ(values.ToStringList(),
              (std::vector<std::string>{"type=" + sample.text, sample.text + "=value"}));

    // What the system's own profile functions make of the same file.
    const std::wstring path = Wide(folder.Absolute("menudata/gamelistdb.ini"));
    wchar_t names[256] = {};
    const DWORD length = GetPrivateProfileSectionNamesW(names, 256, path.c_str());
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::wstring(names), Wide(sample.text));
    wchar_t type[64] = {};
    GetPrivateProfileStringW(Wide(sample.text).c_str(), L"type", L"", type, 64, path.c_str());
    EXPECT_EQ(std::wstring(type), Wide(sample.text));
}

// The tests of a multi-byte code page: CTest runs them in the run for 932
// only.
class MultiByteCodePage : public CodePage {
protected:
    void SetUp() override
    {
        CodePage::SetUp();
        ASSERT_TRUE(EightBitCodePageIsMultiByte()) << "a test of a multi-byte code page in the run for "
                                                   << ExpectedCodePage();
    }
};

// In a code page whose characters' second bytes may be "]", a section line
// is read on its characters, not on its bytes.
TEST_F(MultiByteCodePage, SplitsSectionLinesOnCharacters)
{
    // "[ゾ] ゾ": the last byte "]" is the second byte of ゾ (83 5D).
    const std::string zo = "\x83\x5D";
    const std::string zoText = "\xE3\x82\xBE";
    TempDir folder;
    folder.Write("menudata/gamelistdb.ini", "[" + zo + "] " + zo + "\r\npic=" + zo + ".bmp\r\n");
    TIniFile ini("./menudata/gamelistdb.ini");
    TStringList titles;
    ini.ReadSections(titles);
    EXPECT_EQ(titles.ToStringList(), std::vector<std::string>{zoText});
    TStringList values;
    ini.ReadSectionValues(zoText, values);
    EXPECT_EQ(values.ToStringList(), std::vector<std::string>{"pic=" + zoText + ".bmp"});
}

TEST_F(CodePage, TheCheckerNamesTheCodePageItAssumed)
{
    EncodingTally tally;
    tally.Add("./menudata/menu.ini", TextEncoding::Ascii);
    tally.Add("./games/x/about.txt", TextEncoding::CodePage);
    CheckResult result;
    tally.Report(result);
    std::string note;
    for (const Finding& finding : result.Findings())
        if (finding.what == "encodings")
            note = finding.message;
    EXPECT_EQ(note, std::string("Text files: ASCII (1 file), ") + sample.name + " (1 file); text that is neither "
                        "UTF-16 nor UTF-8 is read as " + sample.name + " (this system's ANSI code page)");
}

// Wine cannot make UTF-8 the ANSI code page: what the system answers is
// made up here, and so is the system locale's own code page.
struct FakeCodePageSystem {
    static inline UINT ansi = 0;
    static inline std::optional<DWORD> locale; // nothing: the call fails
    static inline std::wstring askedLocale;
    static inline LCTYPE askedType = 0;
    static inline int asked = 0;

    static UINT WINAPI Ansi() { return ansi; }
    static int WINAPI LocaleInfo(LPCWSTR name, LCTYPE type, LPWSTR data, int room)
    {
        ++asked;
        askedLocale = name ? name : L"(null)";
        askedType = type;
        if (!locale || room < int(sizeof(DWORD) / sizeof(wchar_t)))
            return 0;
        std::memcpy(data, &*locale, sizeof(DWORD));
        return sizeof(DWORD) / sizeof(wchar_t);
    }
};

TEST(SystemEightBitCodePage, WhereTheAnsiCodePageIsUtf8TheSystemLocalesOwnIsTaken)
{
    struct Case {
        UINT ansi;
        std::optional<DWORD> locale;
        unsigned chosen;
        bool localeAsked;
    };
    const std::vector<Case> cases = {
        {1252, 1252, 1252, false}, {1251, 1251, 1251, false}, {932, 932, 932, false},
        {CP_UTF8, 1251, 1251, true}, {CP_UTF8, 932, 932, true}, {CP_UTF8, 1252, 1252, true},
        {CP_UTF8, CP_UTF8, 1252, true}, {CP_UTF8, 0, 1252, true}, {CP_UTF8, std::nullopt, 1252, true},
    };
    CodePageCalls calls;
    calls.ansiCodePage = &FakeCodePageSystem::Ansi;
    calls.localeInfo = &FakeCodePageSystem::LocaleInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ansi) + " " + (c.locale ? std::to_string(*c.locale) : "failed"));
        FakeCodePageSystem::ansi = c.ansi;
        FakeCodePageSystem::locale = c.locale;
        FakeCodePageSystem::asked = 0;
        EXPECT_EQ(SystemEightBitCodePage(calls), c.chosen);
        EXPECT_EQ(FakeCodePageSystem::asked, c.localeAsked ? 1 : 0);
        if (c.localeAsked) {
            EXPECT_EQ(FakeCodePageSystem::askedLocale, std::wstring(LOCALE_NAME_SYSTEM_DEFAULT));
            EXPECT_EQ(FakeCodePageSystem::askedType, LCTYPE(LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER));
        }
    }
}

// The real system's answer, where its ANSI code page is not UTF-8: that one.
TEST_F(CodePage, TheSystemsCallsGiveTheAnsiCodePage)
{
    EXPECT_EQ(SystemEightBitCodePage(CodePageCalls{}), ExpectedCodePage());
}

} // namespace
