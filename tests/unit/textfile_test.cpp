#include "exception.h"
#include "picture.h"
#include "stringlist.h"
#include "tempfolder.h"
#include "textfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

struct DecodeCase {
    const char* what;
    QByteArray bytes;
    QString text;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.what;
}

class DecodeTextTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTable, Decodes)
{
    EXPECT_EQ(DecodeText(GetParam().bytes), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTable,
    ::testing::Values(
        DecodeCase{"empty", "", ""},
        DecodeCase{"ASCII", "plain text\r\n", "plain text\r\n"},
        DecodeCase{"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", u"Café €"_qs},
        DecodeCase{"a BOM is dropped", "\xEF\xBB\xBFHi \xC3\xA9", u"Hi é"_qs},
        DecodeCase{"only a BOM", "\xEF\xBB\xBF", ""},
        DecodeCase{"only the first of two BOMs is dropped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", u"\uFEFFa"_qs},
        DecodeCase{"Windows-1252", "\x93Hi\x94 \x80 caf\xE9 \x85", u"“Hi” € café …"_qs},
        DecodeCase{"valid UTF-8 and one stray byte: all Windows-1252", "\xC3\xA9\xE9", u"Ã©é"_qs},
        DecodeCase{"a BOM declares UTF-8 even before an invalid byte", "\xEF\xBB\xBF\xC3\xA9\xE9", u"é\uFFFD"_qs},
        DecodeCase{"a UTF-8 sequence cut short", "ab\xC3", u"ab\u00C3"_qs},
        DecodeCase{"NUL bytes stay", QByteArray("a\0b", 3), QString::fromLatin1("a\0b", 3)}));

struct SplitCase {
    const char* what;
    QString text;
    QStringList lines;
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
    TempFolder folder;
};

TEST_F(TextFileTest, ReadsDecodedLinesByWindowsName)
{
    folder.Write("games/x/about.txt", "\x93Space\x94 game\r\nsecond line\r\n");
    EXPECT_EQ(ReadTextFileLines("Games\\X\\ABOUT.txt"), (QStringList{u"“Space” game"_qs, "second line"}));
    EXPECT_EQ(ReadFileBytes("./games/x/about.txt", 100), folder.Read("games/x/about.txt"));
}

QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

TEST_F(TextFileTest, ErrorsNameTheFileAsGivenAndTheCause)
{
    EXPECT_EQ(ErrorOf([] { ReadTextFileLines("./games/x/about.txt"); }),
              "Cannot open file \"./games/x/about.txt\": No such file or directory");

    QDir().mkpath("games/folder");
    EXPECT_EQ(ErrorOf([] { ReadTextFileLines(".\\Games\\Folder"); }),
              "Cannot open file \".\\Games\\Folder\": Is a directory");

    folder.Write("eleven.txt", "0123456789\n");
    EXPECT_EQ(ReadFileBytes("eleven.txt", 11).size(), 11);
    EXPECT_EQ(ErrorOf([] { ReadFileBytes("eleven.txt", 10); }),
              "Cannot read file \"eleven.txt\": the file is too large (11 bytes; the limit is 10 bytes)");
}

TEST_F(TextFileTest, RefusesSpecialFilesWithoutReadingThem)
{
    // A device never ends and a named pipe without a writer blocks for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Absolute("pipe.txt")).constData(), 0600), 0);
    EXPECT_EQ(ErrorOf([] { ReadFileBytes("/dev/zero", 1000); }),
              "Cannot open file \"/dev/zero\": Not a regular file");
    EXPECT_EQ(ErrorOf([] { ReadFileBytes("pipe.txt", 1000); }), "Cannot open file \"pipe.txt\": Not a regular file");
    EXPECT_THROW(LoadPicture("pipe.txt"), Exception);
}

TEST_F(TextFileTest, LoadFromFileLeavesTheLinesAsTheyWereOnFailure)
{
    QFile large(folder.Absolute("large.txt"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(MaxTextFileBytes + 1)); // sparse: no disk used
    large.close();

    TStringList lines({"layout line 1", "layout line 2"});
    for (const QString& name : {u"missing.txt"_qs, u"large.txt"_qs, u"."_qs}) {
        EXPECT_THROW(lines.LoadFromFile(name), Exception) << name.toStdString();
        EXPECT_EQ(lines.Lines(), (QStringList{"layout line 1", "layout line 2"}));
    }

    folder.Write("help.txt", "new\n");
    lines.LoadFromFile("help.txt");
    EXPECT_EQ(lines.Lines(), QStringList{"new"});
    folder.Write("empty.txt", "");
    lines.LoadFromFile("empty.txt");
    EXPECT_EQ(lines.Count(), 0);
}

} // namespace
