#include "quoted.h"
#include "stringlist.h"

#include <gtest/gtest.h>

namespace {

TEST(TStringsValues, FindsFirstLineByNameIgnoringCaseAndKeepsFurtherEquals)
{
    const TStringList list({"Size=12M", "type=Action=Arcade", "size=other", "noequals", "=empty"});
    EXPECT_EQ(list.Values("size"), "12M");
    EXPECT_EQ(list.Values("TYPE"), "Action=Arcade");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Values("noequals"), "");
    EXPECT_EQ(list.Values(""), "empty");
    EXPECT_EQ(TStringList({"Caf\xC3\xA9=1"}).Values("CAF\xC3\x89"), "1");
}

TEST(TStringList, GetOutsideTheListIsEmpty)
{
    const TStringList list({"a", "b"});
    EXPECT_EQ(list.Get(1), "b");
    EXPECT_EQ(list.Get(2), "");
    EXPECT_EQ(list.Get(-1), "");
    EXPECT_EQ(list.ToStringList(), (std::vector<std::string>{"a", "b"}));
}

struct CaseCase {
    const char* what;
    std::string a;
    std::string b;
    bool same;
};

void PrintTo(const CaseCase& c, std::ostream* out)
{
    *out << c.what;
}

class SameTextIgnoringCaseTable : public ::testing::TestWithParam<CaseCase> {};

TEST_P(SameTextIgnoringCaseTable, ComparesFoldedLetters)
{
    const CaseCase& c = GetParam();
    EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(SameTextIgnoringCase(c.b, c.a), c.same) << c.what << " (swapped)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameTextIgnoringCaseTable,
    ::testing::Values(
        CaseCase{"empty", "", "", true},
        CaseCase{"ASCII", "Space Race", "sPACE rACE", true},
        CaseCase{"ASCII, other letters", "Space Race", "Space Rice", false},
        CaseCase{"a prefix is not equal", "Game", "Game 2", false},
        CaseCase{"only letters fold", "[a]", "{A}", false},
        CaseCase{"Latin-1 accents", "Caf\xC3\xA9 \xC3\x85ngstr\xC3\xB6m", "CAF\xC3\x89 \xC3\xA5NGSTR\xC3\x96M", true},
        CaseCase{"an accent is not its base letter", "Cafe", "Caf\xC3\xA9", false},
        CaseCase{"multiplication and division signs stay apart", "\xC3\x97", "\xC3\xB7", false},
        CaseCase{"y with diaeresis (Latin-1 and Latin Extended-A)", "\xC3\xBF", "\xC5\xB8", true},
        CaseCase{"Latin Extended-A", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\x8C", "\xC5\x82\xC3\x93" "D\xC5\xB9 \xC4\x8D", true},
        CaseCase{"dotless i is not i", "\xC4\xB1", "i", false},
        CaseCase{"the long s folds to s, a longer sequence than s", "CA\xC5\xBFTLE", "castle", true},
        CaseCase{"the kelvin sign folds to k", "\xE2\x84\xAA" "ey", "KEY", true},
        CaseCase{"Greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xCE\xB1\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", true},
        CaseCase{"Greek final sigma", "\xCF\x82", "\xCE\xA3", true},
        CaseCase{"Greek alpha is not Latin a", "\xCE\xB1", "a", false},
        CaseCase{"Cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\x81",
                 "\xD0\xBC\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90 \xD1\x91", true},
        CaseCase{"Cyrillic a is not Latin a", "\xD0\xB0", "a", false},
        CaseCase{"ASCII before and after non-ASCII", "aB\xC3\xA9" "Cd", "Ab\xC3\x89" "cD", true},
        CaseCase{"an invalid byte equals only itself", "a\xFF", "A\xFF", true},
        CaseCase{"different invalid bytes differ", "a\xFE", "a\xFF", false},
        CaseCase{"an invalid byte is not the letter it would be in Latin-1", "\xE9", "\xC3\xA9", false}));

// How names and messages are quoted in messages and logs. A log line must
// stay one line that a reader can take apart again; a name keeps its
// backslashes (Windows paths), and a NUL byte never reaches the output raw.
struct QuoteCase {
    const char* what;
    std::string text;
    std::string quoted;
    std::string onOneLine;
};

void PrintTo(const QuoteCase& c, std::ostream* out)
{
    *out << c.what;
}

class QuotingTable : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotingTable, QuotesAsMessagesAndLogsShowIt)
{
    const QuoteCase& c = GetParam();
    EXPECT_EQ(Quoted(c.text), c.quoted);
    EXPECT_EQ(QuotedOnOneLine(c.text), c.onOneLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotingTable,
    ::testing::Values(QuoteCase{"plain", "Zeta Quest", "\"Zeta Quest\"", "\"Zeta Quest\""},
                      QuoteCase{"empty", "", "\"\"", "\"\""},
                      QuoteCase{"Windows path", ".\\games\\x.exe", "\".\\games\\x.exe\"", "\".\\\\games\\\\x.exe\""},
                      QuoteCase{"quotes", "say \"hi\"", "\"say \"hi\"\"", "\"say \\\"hi\\\"\""},
                      QuoteCase{"line breaks and tab", "a\r\nb\tc", "\"a\r\nb\tc\"", "\"a\\r\\nb\\tc\""},
                      QuoteCase{"NUL byte", std::string("a\0b", 3), "\"a\\0b\"", "\"a\\0b\""}));

TEST(Quoted, ListsNamesInBrackets)
{
    EXPECT_EQ(Quoted(std::vector<std::string>{}), "[]");
    EXPECT_EQ(Quoted(std::vector<std::string>{"a", "b c"}), "[\"a\", \"b c\"]");
}

} // namespace
