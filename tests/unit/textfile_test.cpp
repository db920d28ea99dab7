#include "codepage.h"
#include "datafile.h"
#include "errorof.h"
#include "exception.h"
#include "stringlist.h"
#include "tempdir.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.what;
}

class DecodeTextTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTable, DecodesToUtf8)
{
    EXPECT_EQ(DecodeText(GetParam().bytes), GetParam().text) << GetParam().what;
    EXPECT_STREQ(EncodingName(DetectEncoding(GetParam().bytes)), EncodingName(GetParam().encoding)) << GetParam().what;
}

using E = TextEncoding;

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTable,
    ::testing::Values(
        DecodeCase{"empty", "", "", E::Ascii},
        DecodeCase{"ASCII", "plain text\r\n", "plain text\r\n", E::Ascii},
        DecodeCase{"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC", E::Utf8},
        DecodeCase{"UTF-8 beyond the BMP", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE", E::Utf8},
        DecodeCase{"a BOM is dropped", "\xEF\xBB\xBFHi \xC3\xA9", "Hi \xC3\xA9", E::Utf8WithBom},
        DecodeCase{"only a BOM", "\xEF\xBB\xBF", "", E::Utf8WithBom},
        DecodeCase{"only the first of two BOMs is dropped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", "\xEF\xBB\xBF" "a",
                   E::Utf8WithBom},
        DecodeCase{"Windows-1252", "\x93Hi\x94 \x80 caf\xE9 \x85",
                   "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x82\xAC caf\xC3\xA9 \xE2\x80\xA6", E::CodePage},
        DecodeCase{"Windows-1252: every byte of 0x80..0x9F, the five undefined ones as C1 controls",
                   "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                   "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
                   "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1"
                   "\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC2\x8D\xC5\xBD\xC2\x8F"
                   "\xC2\x90\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94"
                   "\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC2\x9D\xC5\xBE\xC5\xB8",
                   E::CodePage},
        DecodeCase{"Windows-1252: Latin-1 letters", "\xA0\xC0\xFF", "\xC2\xA0\xC3\x80\xC3\xBF", E::CodePage},
        DecodeCase{"valid UTF-8 and one stray byte: all Windows-1252", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9",
                   E::CodePage},
        DecodeCase{"an encoded surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", E::CodePage},
        DecodeCase{"an overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF", E::CodePage},
        DecodeCase{"a BOM declares UTF-8 even before an invalid byte", "\xEF\xBB\xBF\xC3\xA9\xE9",
                   "\xC3\xA9\xEF\xBF\xBD", E::Utf8WithBom},
        DecodeCase{"after a BOM, each invalid part is one U+FFFD", "\xEF\xBB\xBF" "a\xE2\x82z\xFF",
                   "a\xEF\xBF\xBDz\xEF\xBF\xBD", E::Utf8WithBom},
        DecodeCase{"a UTF-8 sequence cut short", "ab\xC3", "ab\xC3\x83", E::CodePage},
        DecodeCase{"NUL bytes stay", std::string("a\0b", 3), std::string("a\0b", 3), E::Ascii},
        DecodeCase{"UTF-16LE", std::string("\xFF\xFEH\0\xE9\0\xAC\x20\r\0\n\0", 12), "H\xC3\xA9\xE2\x82\xAC\r\n",
                   E::Utf16LE},
        DecodeCase{"UTF-16BE", std::string("\xFE\xFF\0H\0\xE9\x20\xAC", 8), "H\xC3\xA9\xE2\x82\xAC", E::Utf16BE},
        DecodeCase{"UTF-16LE, only the BOM", "\xFF\xFE", "", E::Utf16LE},
        DecodeCase{"UTF-16LE surrogate pair", "\xFF\xFE\x3C\xD8\xAE\xDF", "\xF0\x9F\x8E\xAE", E::Utf16LE},
        DecodeCase{"UTF-16BE surrogate pair", "\xFE\xFF\xD8\x3C\xDF\xAE", "\xF0\x9F\x8E\xAE", E::Utf16BE},
        DecodeCase{"UTF-16: lone surrogates and an odd last byte read as U+FFFD",
                   std::string("\xFF\xFE\x3C\xD8" "a\0\xAE\xDF" "b", 9),
                   "\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD", E::Utf16LE},
        DecodeCase{"UTF-16: NUL characters stay", std::string("\xFF\xFE\0\0a\0", 6), std::string("\0a", 2),
                   E::Utf16LE}));

// Where the system's ANSI code page is UTF-8, text that is not UTF-8 is read
// in the system locale's own code page, or as Windows-1252 where that is
// UTF-8 or missing too; any other code page is taken as the system gives it.
TEST(EightBitCodePageFor, TheSystemsOneButUtf8)
{
    struct Case {
        unsigned system, locale, chosen;
    };
    for (const Case& c : {Case{1252, 1252, 1252}, Case{1251, 1251, 1251}, Case{932, 932, 932}, Case{1250, 1250, 1250},
                          Case{1251, 0, 1251}, Case{1251, 1252, 1251}, Case{65001, 1252, 1252},
                          Case{65001, 1251, 1251}, Case{65001, 932, 932}, Case{65001, 65001, 1252},
                          Case{65001, 0, 1252}}) {
        EXPECT_EQ(EightBitCodePageFor(c.system, c.locale), c.chosen) << c.system << ' ' << c.locale;
    }
}

TEST(IsPlainAscii, LooksAtEveryByte)
{
    EXPECT_TRUE(IsPlainAscii(""));
    EXPECT_TRUE(IsPlainAscii("0123456789abcdefXYZ"));
    for (std::size_t at = 0; at < 19; ++at) {
        std::string bytes = "0123456789abcdefXYZ";
        bytes[at] = '\x80';
        EXPECT_FALSE(IsPlainAscii(bytes)) << at;
    }
}

struct SplitCase {
    const char* what;
    std::string text;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.what;
}

class SplitLinesTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTable, Splits)
{
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTable,
    ::testing::Values(
        SplitCase{"empty text, no lines", "", {}},
        SplitCase{"no break", "a", {"a"}},
        SplitCase{"a final break adds no line", "a\n", {"a"}},
        SplitCase{"CR LF, CR and LF", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        SplitCase{"a lone break is one empty line", "\n", {""}},
        SplitCase{"empty lines inside and before the end", "\r\n\r\na\n\nb\r\r\n", {"", "", "a", "", "b", ""}},
        SplitCase{"LF CR is two breaks", "a\n\rb", {"a", "", "b"}}));

class TextFileTest : public ::testing::Test {
protected:
    TempDir folder;
};

TEST_F(TextFileTest, ReadsDecodedLinesByWindowsName)
{
    folder.Write("games/x/about.txt", "\x93Space\x94 game\r\nsecond line\r\n");
    EXPECT_EQ(ReadTextFileLines("Games\\X\\ABOUT.txt"),
              (Lines{"\xE2\x80\x9CSpace\xE2\x80\x9D game", "second line"}));
    EXPECT_EQ(ReadDataFile("./games/x/about.txt", 100), folder.Read("games/x/about.txt"));
    EXPECT_EQ(DataFileSize("Games\\X\\ABOUT.txt"), 27);
    EXPECT_EQ(DataFileSize("games/x/missing.txt"), -1);
    EXPECT_EQ(DataFileSize("games/x"), -1);
}

TEST_F(TextFileTest, ReadsUtf16Files)
{
    folder.Write("le.txt", std::string("\xFF\xFE\xE9\0\r\0\n\0b\0", 10));
    folder.Write("be.txt", std::string("\xFE\xFF\0\xE9\0\r\0b", 8));
    EXPECT_EQ(ReadTextFileLines("le.txt"), (Lines{"\xC3\xA9", "b"}));
    EXPECT_EQ(ReadTextFileLines("be.txt"), (Lines{"\xC3\xA9", "b"}));
}

TEST_F(TextFileTest, ErrorsNameTheFileAsGivenAndTheCause)
{
    EXPECT_EQ(ErrorOf([] { ReadTextFileLines("./games/x/about.txt"); }),
              "Cannot open file \"./games/x/about.txt\": No such file or directory");

    folder.MakeFolder("games/folder");
    EXPECT_EQ(ErrorOf([] { ReadTextFileLines(".\\Games\\Folder"); }),
              "Cannot open file \".\\Games\\Folder\": Is a directory");

    folder.Write("eleven.txt", "0123456789\n");
    EXPECT_EQ(ReadDataFile("eleven.txt", 11).size(), 11u);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("eleven.txt", 10); }),
              "Cannot read file \"eleven.txt\": the file is too large (11 bytes; the limit is 10 bytes)");
}

TEST_F(TextFileTest, LoadFromFileLeavesTheLinesAsTheyWereOnFailure)
{
    folder.WriteSparse("large.txt", MaxTextFileBytes + 1);

    TStringList lines({"layout line 1", "layout line 2"});
    for (const std::string name : {"missing.txt", "large.txt", "."}) {
        EXPECT_THROW(lines.LoadFromFile(name), Exception) << name;
        EXPECT_EQ(lines.Lines(), (Lines{"layout line 1", "layout line 2"}));
    }

    folder.Write("help.txt", "new\n");
    lines.LoadFromFile("help.txt");
    EXPECT_EQ(lines.Lines(), Lines{"new"});
    folder.Write("empty.txt", "");
    lines.LoadFromFile("empty.txt");
    EXPECT_EQ(lines.Count(), 0);
}

} // namespace
