/*
 * Tests a reader that takes the raw bytes of an INI file and returns either its section names or
 * one section's key=value lines. It also tests the TIniFile wrapper that reads such files from
 * disk. Table rows pair file bytes with the expected lists and pin the header, value, line-ending
 * and encoding rules. A plain model is run against the scanner on random files, and garbage and
 * megabyte-long inputs check that the reader holds up. TIniFile reads the file at each call and
 * replaces what the target TStringList held, and an unreadable file reads as empty and is logged.
 */
#include "inifile.h"
#include "inimodel.h"
#include "logcapture.h"
#include "stringlist.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using Lines = std::vector<std::string>;

// One row of the section-name table: a description, the raw file bytes, and the names expected in
// file order with repeats kept.
struct NamesCase {
    const char* what;
    std::string bytes;
    Lines names;
};

// gtest calls this to print a parameter, so a failing row shows its description instead of a dump
// of bytes that may hold NULs or non-text bytes.
void PrintTo(const NamesCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniSectionNamesTable : public ::testing::TestWithParam<NamesCase> {};

// Each row is checked on its own, and its description is repeated in the failure message.
TEST_P(IniSectionNamesTable, ListsTheSectionsAsWindowsDoes)
{
    EXPECT_EQ(IniSectionNames(GetParam().bytes), GetParam().names) << GetParam().what;
}

// "A\0B" as a std::string with its NUL.
std::string WithNul(const char* text, std::size_t size)
{
    // The length-taking constructor keeps embedded NULs that the const char* constructor would
    // stop at; WithNul("[a\0b]\n", 6) keeps all six bytes.
    return std::string(text, size);
}

// UTF-16 bytes of ASCII text (plus any \uXXXX given as units), with a BOM.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    // The BOM goes first in the chosen byte order: FF FE for little-endian, FE FF for big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        // Each 16-bit unit is split into two bytes and written high byte first or low byte first;
        // u"A" gives FF FE 41 00 little-endian and FE FF 00 41 big-endian.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// A header is a line whose first non-blank is [ with a ] later on it; the name runs to the last ]
// and is trimmed. Empty names are dropped, repeats stay listed, and the encoding is chosen once
// for the whole file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSectionNamesTable,
    ::testing::Values(
        NamesCase{"empty file", "", {}},
        NamesCase{"only keys, no section", "size=1\ntype=2\n", {}},
        NamesCase{"a section written twice, also in other letter case, is listed each time",
                  "[Alpha]\nk=1\n[beta]\n[ALPHA]\nk=2\n[Beta]\n", {"Alpha", "beta", "ALPHA", "Beta"}},
        NamesCase{"blanks around the line and the name", "  \t[  Spaced Name \t]  \n", {"Spaced Name"}},
        NamesCase{"comments and brackets inside other lines",
                  "; [Not]\n[Yes]\n  ;[Neither]\nx=[NotEither]\nnoequals [Nor]\n", {"Yes"}},
        NamesCase{"CR LF, CR and LF endings", "[A]\r\nk=1\r\n[B]\rk=2\r[C]\nk=3\n[D]", {"A", "B", "C", "D"}},
        NamesCase{"a BOM before the first header", "\xEF\xBB\xBF[First]\n[Second]\n", {"First", "Second"}},
        NamesCase{"text after the last ] is ignored", "[Closed] ; note\n[Game [Deluxe]]\n[D]=3\n",
                  {"Closed", "Game [Deluxe]", "D"}},
        NamesCase{"a line starting with [ but without ] is no header", "[Open  \n[A]\n[B=1\n  [C\n", {"A"}},
        NamesCase{"a section with an empty name is not listed", "[]\nk=1\n[ ]\n[\t]\n[x]\n", {"x"}},
        NamesCase{"UTF-8 (differs from Windows, which reads it as Windows-1252)",
                  "[Caf\xC3\xA9]\n[CAF\xC3\x89]\n", {"Caf\xC3\xA9", "CAF\xC3\x89"}},
        NamesCase{"Windows-1252", "[Caf\xE9]\n[\x93Quoted\x94]\n", {"Caf\xC3\xA9", "\xE2\x80\x9CQuoted\xE2\x80\x9D"}},
        NamesCase{"one invalid UTF-8 byte makes the whole file Windows-1252",
                  "[Caf\xC3\xA9]\nk=\xE9\n", {"Caf\xC3\x83\xC2\xA9"}},
        NamesCase{"NUL bytes are ordinary characters", WithNul("[a\0b]\n", 6), {WithNul("a\0b", 3)}},
        NamesCase{"UTF-16 little-endian", Utf16(u"[Caf\u00E9]\r\nk=1\r\n[CAF\u00C9]\r\n[\u0416]", false),
                  {"Caf\xC3\xA9", "CAF\xC3\x89", "\xD0\x96"}},
        NamesCase{"UTF-16 big-endian", Utf16(u"[A]\n[b]\n[]\n[c\n[a]", true), {"A", "b", "a"}}));

// One row of the section-values table: the file bytes, the section asked for, and the key=value
// lines expected.
struct ValuesCase {
    const char* what;
    std::string bytes;
    std::string section;
    Lines lines;
};

void PrintTo(const ValuesCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniSectionValuesTable : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(IniSectionValuesTable, DeliversTheSectionsKeyValueLines)
{
    // The description is repeated in the failure message so the failing rule can be named without
    // reading the bytes.
    EXPECT_EQ(IniSectionValues(GetParam().bytes, GetParam().section), GetParam().lines) << GetParam().what;
}

// Rows pin the value rules. The section name is matched ignoring case, also beyond ASCII, and only
// its first occurrence counts. Keys and values are trimmed, and one pair of matching quotes is
// removed after trimming. A repeated key keeps its first line, lines without = or with an empty
// key are dropped, and a line opening with [ but lacking ] stays an ordinary line.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSectionValuesTable,
    ::testing::Values(
        ValuesCase{"section matched ignoring case, keys kept as written",
                   "[Game]\nSize=12M\nTYPE=Puzzle\n", "gAME", {"Size=12M", "TYPE=Puzzle"}},
        ValuesCase{"blanks around lines, keys and values",
                   "[G]\n   size  =  12M   \n\tpath\t=\t./x y\t\n", "G", {"size=12M", "path=./x y"}},
        ValuesCase{"blank lines, comments and lines without =",
                   "[G]\n\n; size=1\n  ;type=2\njunk line\nsize=3\ntype=a ; not a comment\n", "G",
                   {"size=3", "type=a ; not a comment"}},
        ValuesCase{"quotes", "[G]\na=\"quoted value\"\nb='single'\nc=\"mismatched'\nd=\"\ne=\"\"\n"
                             "f= \" padded \" \ng=say \"hi\"\n",
                   "G", {"a=quoted value", "b=single", "c=\"mismatched'", "d=\"", "e=", "f= padded ", "g=say \"hi\""}},
        ValuesCase{"a value holding =", "[G]\ntype=Action=Arcade\n", "G", {"type=Action=Arcade"}},
        ValuesCase{"an empty value", "[G]\npic=\n", "G", {"pic="}},
        ValuesCase{"a line with an empty key is passed over and the keys after it kept (differs from Windows, "
                   "whose key list ends there)",
                   "[G]\na=1\n=v\n  = w\nb=2\n", "G", {"a=1", "b=2"}},
        ValuesCase{"a section written twice, also in other letter case, has its first occurrence's keys",
                   "[G]\nsize=1\n[Other]\nsize=9\nkey=other\n[g]\nSIZE=2\ntype=T\n", "G", {"size=1"}},
        ValuesCase{"the first occurrence counts even when it is empty", "[G]\n[H]\n[G]\nsize=2\n", "g", {}},
        ValuesCase{"a duplicated key inside one section, listed once (differs from Windows, which lists it "
                   "each time, each with the first value)",
                   "[G]\nSIZE=1\nsize=2\n", "G", {"SIZE=1"}},
        ValuesCase{"a duplicated key in other letter case, non-ASCII",
                   "[G]\n\xC3\x89t\xC3\xA9=1\n\xC3\xA9T\xC3\x89=2\n", "G", {"\xC3\x89t\xC3\xA9=1"}},
        ValuesCase{"lines before the first section belong to none",
                   "size=0\n[G]\ntype=x\n", "G", {"type=x"}},
        ValuesCase{"lines before the first section are not a section named \"\"", "size=0\n[G]\n", "", {}},
        ValuesCase{"a missing section", "[G]\nsize=1\n", "H", {}},
        ValuesCase{"a prefix of a name is another name", "[Game 2]\nsize=2\n[Game]\nsize=1\n", "Game", {"size=1"}},
        ValuesCase{"the section ends at the next header, indented or not",
                   "[A]\na=1\n  [B]\nb=2\n[A2]\n", "A", {"a=1"}},
        ValuesCase{"CR LF, CR and LF endings, no final break", "[G]\r\na=1\r\nb=2\rc=3\nd=4", "G",
                   {"a=1", "b=2", "c=3", "d=4"}},
        ValuesCase{"a BOM", "\xEF\xBB\xBF[G]\na=1\n", "G", {"a=1"}},
        ValuesCase{"a header with text after ]", "[G] ; x\na=1\n[H]=2\nb=2\n", "H", {"b=2"}},
        ValuesCase{"a line starting with [ but without ] is an ordinary line of its section",
                   "[G]\na=1\n[H=1\n  [open\nb=2\n[H]\nc=3\n", "G", {"a=1", "[H=1", "b=2"}},
        ValuesCase{"... so it opens no section", "[G]\n[H\nb=2\n", "H", {}},
        ValuesCase{"the lines of a section with an empty name belong to no listed section",
                   "[G]\na=1\n[]\nb=2\n[ \t ]\nc=3\n[H]\nd=4\n", "G", {"a=1"}},
        ValuesCase{"a section with an empty name is never found", "[]\nb=2\n[ ]\nc=3\n", "", {}},
        ValuesCase{"Windows-1252, non-ASCII name matched ignoring case",
                   "[Caf\xE9]\ndesc=na\xEFve \x80 5\n", "CAF\xC3\x89", {"desc=na\xC3\xAFve \xE2\x82\xAC 5"}},
        ValuesCase{"a letter that folds to an ASCII one (long s)", "[Ca\xC5\xBFtle]\nsize=1\n", "CASTLE", {"size=1"}},
        ValuesCase{"UTF-8 (differs from Windows, which reads it as Windows-1252)",
                   "[Caf\xC3\xA9]\nd\xC3\xA9j\xC3\xA0=vu\n", "caf\xC3\xA9", {"d\xC3\xA9j\xC3\xA0=vu"}},
        ValuesCase{"Greek name asked in other letter case",
                   "[\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1]\nsize=1\n",
                   "\xCE\xB1\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", {"size=1"}},
        ValuesCase{"Cyrillic name asked in other letter case", "[\xD0\x9C\xD0\xB8\xD1\x80]\nsize=1\n",
                   "\xD0\xBC\xD0\x98\xD0\xA0", {"size=1"}},
        ValuesCase{"a BOM inside the file is an ordinary character, also before [ or a key",
                   "[G]\n\xEF\xBB\xBFsize=1\n\xEF\xBB\xBF[H]=2\nk=\xEF\xBB\xBFv\n[\xEF\xBB\xBFG]\nx=3\n", "G",
                   {"\xEF\xBB\xBFsize=1", "\xEF\xBB\xBF[H]=2", "k=\xEF\xBB\xBFv"}},
        ValuesCase{"NUL bytes are ordinary characters", WithNul("[G]\na=x\0y\n", 10), "G", {WithNul("a=x\0y", 5)}},
        ValuesCase{"UTF-16 little-endian", Utf16(u"[G]\r\nsize = 12M\r\ndesc=\u201CHi\u201D\r\n[H]\r\nx=1", false),
                   "g", {"size=12M", "desc=\xE2\x80\x9CHi\xE2\x80\x9D"}},
        ValuesCase{"UTF-16 big-endian", Utf16(u"[\u00C9t\u00E9]\nk='v'\n", true), "\xC3\xA9T\xC3\x89", {"k=v"}}));

// The returned lines suit TStringList's name=value lookup: the value is everything after the first
// =, and an empty value reads the same as a missing key.
TEST(IniSectionValues, LookUpThroughTStringsValues)
{
    const TStringList record(IniSectionValues("[Example Game]\nsize = 12.5M\ntype=Action=Arcade\npic=\n", "example game"));
    EXPECT_EQ(record.Values("size"), "12.5M");
    EXPECT_EQ(record.Values("type"), "Action=Arcade");
    EXPECT_EQ(record.Values("pic"), "");
    EXPECT_EQ(record.Values("installer"), "");
}

// Renders each byte as two lowercase hex digits and a space, so 0x4C becomes "4c "; used as a
// trace so a failing random file can be rebuilt exactly.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
        hex += ' ';
    }
    return hex;
}

// The byte scanner against the plain model, on many small random files built
// from the characters the syntax cares about.
TEST(IniReader, AgreesWithAPlainModelOnRandomFiles)
{
    // Brackets, =, ;, blanks, every line ending, quotes, letters in both cases, UTF-8 and a lone
    // high byte, plus ready-made headers and pairs, so random joins hit the syntax's edge cases
    // often.
    const char* const pieces[] = {"[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "a", "A", "b", "\"", "'",
                                  "\xC3\xA9", "\xC3\x89", "\xE9", "[a]\n", "[A]\r", "\n[b]", "a=1\n", " ; "};
    // A fixed seed makes every run build the same 3000 files, so a failure repeats.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    // Each file joins 0 to 40 pieces, so empty files are tested as well.
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int n = length(random); n > 0; --n)
            bytes += pieces[piece(random)];
        // Pieces that are valid UTF-8 apart stay valid together; the lone
        // \xE9 makes a file Windows-1252, and model and reader must agree.
        SCOPED_TRACE(Hex(bytes));
        // The model's lines are computed once and reused for the name list and for every section
        // asked.
        const Lines model = IniModelLines(bytes);
        ASSERT_EQ(IniSectionNames(bytes), IniModelNames(model));
        // The empty name and a non-ASCII name are asked too, covering the rules that an empty name
        // is never found and that case folding goes beyond ASCII.
        for (const std::string section : {"a", "b", "", "\xC3\xA9"})
            ASSERT_EQ(IniSectionValues(bytes, section), IniModelValues(model, section)) << section;
    }
}

// Sums the byte lengths of all lines, used to bound how much output the garbage test may produce.
std::size_t TotalSize(const Lines& lines)
{
    std::size_t total = 0;
    for (const std::string& line : lines)
        total += line.size();
    return total;
}

TEST(IniReader, SurvivesBinaryGarbage)
{
    // A fixed seed makes the 20 MiB of pseudo-random bytes the same on every run.
    std::mt19937 random(7);
    std::string bytes(20 * 1024 * 1024, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    // Headers for the lookup to find and bodies for it to read.
    for (std::size_t i = 0; i + 8 < bytes.size(); i += 4096)
        std::memcpy(bytes.data() + i, "\n[a]\nk=", 7);

    // The seven bytes of newline, [a], newline and k= are written every 4096 bytes, 5120 times in
    // 20 MiB, so "a" must be among the names however the garbage reads.
    const Lines names = IniSectionNames(bytes);
    EXPECT_NE(std::find(names.begin(), names.end(), "a"), names.end());
    // Windows-1252 takes up to three bytes of UTF-8 a byte.
    EXPECT_LE(TotalSize(names), 3 * bytes.size());
    // The bound allows each input byte to grow to three bytes of output, and no more.
    const Lines values = IniSectionValues(bytes, "a");
    // The header written at offset 0 is the first [a] and is followed by a k= line, which is kept
    // even if its value is empty.
    EXPECT_FALSE(values.empty());
    EXPECT_LE(TotalSize(values), 3 * bytes.size());
}

TEST(IniReader, ReadsLinesOfOneMegabyte)
{
    const std::string big(1024 * 1024, 'x');
    // A one-megabyte value comes back whole.
    EXPECT_EQ(IniSectionValues("[G]\nk=" + big + "\n", "G"), Lines{"k=" + big});
    // So does a one-megabyte section name.
    EXPECT_EQ(IniSectionNames("[" + big + "]\n"), Lines{big});
    // Many "[" on lines that are not headers, each behind blanks.
    std::string brackets = "x";
    // Builds one line of about a megabyte, an x followed by repeated blanks and [; because it
    // starts with x, none of its brackets opens a header.
    while (brackets.size() < 1024 * 1024)
        brackets += "  [";
    EXPECT_EQ(IniSectionNames("[G]\n" + brackets + "\n[H]"), (Lines{"G", "H"}));
    // A megabyte of [ closed by a single ] is one header, counted once.
    const std::string openers = std::string(1024 * 1024, '[') + "]";
    EXPECT_EQ(IniSectionNames(openers).size(), 1u);
    // Many lines that start with "[" and are no headers.
    std::string open;
    // About 210,000 lines that start with [ but have no ], so none of them is a header and G runs
    // until [H].
    while (open.size() < 1024 * 1024)
        open += "[x=1\n";
    EXPECT_EQ(IniSectionNames("[G]\n" + open + "[H]"), (Lines{"G", "H"}));
    // Inside G each of these lines is a pair with the key "[x", and because repeated keys keep
    // only the first, one line comes back.
    EXPECT_EQ(IniSectionValues("[G]\n" + open + "[H]", "G"), Lines{"[x=1"});
}

// gtest builds a fresh fixture for each test, so each test writes into its own new TempDir member.
class TIniFileTest : public ::testing::Test {
protected:
    TempDir folder;
};

TEST_F(TIniFileTest, ReadsTheFileAnewAtEveryCall)
{
    folder.Write("menudata/gamelistdb.ini", "[Zeta]\nsize=1\n[Alpha]\nsize=2\n");
    const TIniFile ini("./menudata/gamelistdb.ini");
    // The list starts with a left-over line to show that reading replaces the list's contents
    // instead of appending to them.
    TStringList names({"left over"});
    ini.ReadSections(names);
    EXPECT_EQ(names.Lines(), (Lines{"Zeta", "Alpha"}));
    TStringList values({"type=left over"});
    // The section is asked in other letter case than it was written.
    ini.ReadSectionValues("alpha", values);
    EXPECT_EQ(values.Lines(), Lines{"size=2"});

    // The file is rewritten under the same TIniFile object, and the next calls see the new
    // content, so nothing is kept between calls.
    folder.Write("menudata/gamelistdb.ini", "[Alpha]\nsize=3\n");
    ini.ReadSectionValues("Alpha", values);
    EXPECT_EQ(values.Lines(), Lines{"size=3"});
    ini.ReadSections(names);
    EXPECT_EQ(names.Lines(), Lines{"Alpha"});
}

TEST_F(TIniFileTest, FindsTheFileByItsWindowsName)
{
    folder.Write("menudata/gamelistdb.ini", "[G]\nsize=1\n");
    TStringList values;
    // A path with backslashes and other letter case still reaches the lowercase file written with
    // forward slashes.
    TIniFile("MenuData\\GameListDB.INI").ReadSectionValues("G", values);
    EXPECT_EQ(values.Lines(), Lines{"size=1"});
}

TEST_F(TIniFileTest, ReadsAUtf16File)
{
    // The file on disk is little-endian UTF-16 with a BOM, and the wrapper gives the same UTF-8
    // results as the string functions.
    folder.Write("menudata/gamelistdb.ini", Utf16(u"[Caf\u00E9]\r\nsize=1\r\n", false));
    const TIniFile ini("./menudata/gamelistdb.ini");
    TStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names.Lines(), Lines{"Caf\xC3\xA9"});
    TStringList values;
    ini.ReadSectionValues("CAF\xC3\x89", values);
    EXPECT_EQ(values.Lines(), Lines{"size=1"});
}

TEST_F(TIniFileTest, FilesThatCannotBeReadReadAsEmptyAndAreLogged)
{
    // Three cases that cannot be read: a missing file, a folder with an INI name, and a file one
    // byte over MaxIniFileBytes.
    folder.MakeFolder("menudata/folder.ini");
    folder.WriteSparse("large.ini", MaxIniFileBytes + 1);

    // Messages of the Catalogue category are collected during the loop; Stop ends the collection
    // before the text is read.
    LogCapture capture(LogCategory::Catalogue);
    for (const std::string name : {"./menudata/missing.ini", "./menudata/folder.ini", "./large.ini"}) {
        TStringList names({"left over"});
        TStringList values({"size=left over"});
        const TIniFile ini(name);
        ini.ReadSections(names);
        ini.ReadSectionValues("G", values);
        // Both lists lose their left-over lines even though nothing could be read.
        EXPECT_EQ(names.Count(), 0) << name;
        EXPECT_EQ(values.Count(), 0) << name;
    }
    capture.Stop();
    const std::string log = capture.Text();

    // Each logged message quotes the path and then gives the reason it could not be read.
    EXPECT_NE(log.find("\"./menudata/missing.ini\": No such file or directory"), std::string::npos) << log;
    EXPECT_NE(log.find("\"./menudata/folder.ini\": Is a directory"), std::string::npos) << log;
    EXPECT_NE(log.find("\"./large.ini\": the file is too large"), std::string::npos) << log;
}

} // namespace
