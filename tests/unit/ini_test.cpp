#include "inifile.h"
#include "stringlist.h"
#include "tempfolder.h"
#include "textfile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSet>

#include <gtest/gtest.h>

#include <random>

namespace {

struct NamesCase {
    const char* what;
    QByteArray bytes;
    QStringList names;
};

void PrintTo(const NamesCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniSectionNamesTable : public ::testing::TestWithParam<NamesCase> {};

TEST_P(IniSectionNamesTable, ListsEachSectionOnceInFileOrder)
{
    EXPECT_EQ(IniSectionNames(GetParam().bytes), GetParam().names) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniSectionNamesTable,
    ::testing::Values(
        NamesCase{"empty file", "", {}},
        NamesCase{"only keys, no section", "size=1\ntype=2\n", {}},
        NamesCase{"a duplicate in other letter case is listed once, first spelling",
                  "[Alpha]\nk=1\n[beta]\n[ALPHA]\nk=2\n[Beta]\n", {"Alpha", "beta"}},
        NamesCase{"blanks around the line and the name", "  \t[  Spaced Name \t]  \n", {"Spaced Name"}},
        NamesCase{"comments and brackets inside other lines",
                  "; [Not]\n[Yes]\n  ;[Neither]\nx=[NotEither]\nnoequals [Nor]\n", {"Yes"}},
        NamesCase{"CR LF, CR and LF endings", "[A]\r\nk=1\r\n[B]\rk=2\r[C]\nk=3\n[D]", {"A", "B", "C", "D"}},
        NamesCase{"a BOM before the first header", "\xEF\xBB\xBF[First]\n[Second]\n", {"First", "Second"}},
        NamesCase{"text after the last ], or no ] at all",
                  "[Closed] ; note\n[Game [Deluxe]]\n[Open  \n", {"Closed", "Game [Deluxe]", "Open"}},
        NamesCase{"an empty name is still a section", "[]\n[ ]\n[x]\n", {"", "x"}},
        NamesCase{"UTF-8", "[Caf\xC3\xA9]\n[CAF\xC3\x89]\n", {u"Café"_qs}},
        NamesCase{"a letter that folds to an ASCII one", "[Castle]\n[CA\xC5\xBFTLE]\n", {"Castle"}},
        NamesCase{"Windows-1252", "[Caf\xE9]\n[\x93Quoted\x94]\n", {u"Café"_qs, u"“Quoted”"_qs}},
        NamesCase{"one invalid UTF-8 byte makes the whole file Windows-1252",
                  "[Caf\xC3\xA9]\nk=\xE9\n", {u"CafÃ©"_qs}},
        NamesCase{"NUL bytes are ordinary characters", QByteArray("[a\0b]\n", 6), {QString::fromLatin1("a\0b", 3)}}));

struct ValuesCase {
    const char* what;
    QByteArray bytes;
    QString section;
    QStringList lines;
};

void PrintTo(const ValuesCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniSectionValuesTable : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(IniSectionValuesTable, DeliversTheSectionsKeyValueLines)
{
    EXPECT_EQ(IniSectionValues(GetParam().bytes, GetParam().section), GetParam().lines) << GetParam().what;
}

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
        ValuesCase{"an empty value and an empty key", "[G]\npic=\n=v\n", "G", {"pic=", "=v"}},
        ValuesCase{"a duplicated section merges, the first value of a key wins",
                   "[G]\nsize=1\n[Other]\nsize=9\nkey=other\n[g]\nSIZE=2\ntype=T\n", "G", {"size=1", "type=T"}},
        ValuesCase{"a duplicated key inside one section", "[G]\nSIZE=1\nsize=2\n", "G", {"SIZE=1"}},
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
        ValuesCase{"a header with text after ] or without ]", "[G] ; x\na=1\n[H\nb=2\n", "H", {"b=2"}},
        ValuesCase{"Windows-1252, non-ASCII name matched ignoring case",
                   "[Caf\xE9]\ndesc=na\xEFve \x80 5\n", u"CAFÉ"_qs, {u"desc=naïve € 5"_qs}},
        ValuesCase{"a letter that folds to an ASCII one (long s)", "[Ca\xC5\xBFtle]\nsize=1\n", "CASTLE", {"size=1"}},
        ValuesCase{"UTF-8", "[Caf\xC3\xA9]\nd\xC3\xA9j\xC3\xA0=vu\n", u"café"_qs, {u"déjà=vu"_qs}},
        ValuesCase{"a BOM inside the file is an ordinary character, also before [ or a key",
                   "[G]\n\xEF\xBB\xBFsize=1\n\xEF\xBB\xBF[H]=2\nk=\xEF\xBB\xBFv\n[\xEF\xBB\xBFG]\nx=3\n", "G",
                   {u"\uFEFFsize=1"_qs, u"\uFEFF[H]=2"_qs, u"k=\uFEFFv"_qs}},
        ValuesCase{"NUL bytes are ordinary characters", QByteArray("[G]\na=x\0y\n", 10), "G",
                   {QString::fromLatin1("a=x\0y", 5)}}));

TEST(IniSectionValues, LookUpThroughTStringsValues)
{
    const TStringList record(IniSectionValues("[Example Game]\nsize = 12.5M\ntype=Action=Arcade\npic=\n", "example game"));
    EXPECT_EQ(record.Values("size"), "12.5M");
    EXPECT_EQ(record.Values("type"), "Action=Arcade");
    EXPECT_EQ(record.Values("pic"), "");
    EXPECT_EQ(record.Values("installer"), "");
}

// A plain model of the rules, on decoded lines, against which the byte
// scanner is checked on many small random files built from the characters
// the syntax cares about.
QStringList ModelLines(const QByteArray& bytes)
{
    QStringList lines = SplitLines(DecodeText(bytes));
    for (QString& line : lines) {
        qsizetype begin = 0;
        qsizetype end = line.size();
        const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
        while (begin < end && blank(line[begin]))
            ++begin;
        while (end > begin && blank(line[end - 1]))
            --end;
        line = line.mid(begin, end - begin);
    }
    return lines;
}

QString ModelHeader(const QString& line)
{
    QString name = line.mid(1);
    const qsizetype close = name.lastIndexOf(u']');
    if (close >= 0)
        name.truncate(close);
    return ModelLines(name.toUtf8()).value(0);
}

QStringList ModelNames(const QByteArray& bytes)
{
    QStringList names;
    for (const QString& line : ModelLines(bytes)) {
        if (!line.startsWith(u'['))
            continue;
        const QString name = ModelHeader(line);
        bool known = false;
        for (const QString& n : names)
            known = known || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            names.append(name);
    }
    return names;
}

QStringList ModelValues(const QByteArray& bytes, const QString& section)
{
    QStringList result;
    QStringList keys;
    bool inside = false;
    for (const QString& line : ModelLines(bytes)) {
        if (line.startsWith(u'[')) {
            inside = ModelHeader(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inside || line.startsWith(u';') || eq < 0)
            continue;
        const QString key = ModelLines(line.left(eq).toUtf8()).value(0);
        QString value = ModelLines(line.mid(eq + 1).toUtf8()).value(0);
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        bool known = false;
        for (const QString& k : keys)
            known = known || k.compare(key, Qt::CaseInsensitive) == 0;
        if (!known) {
            keys.append(key);
            result.append(key + u'=' + value);
        }
    }
    return result;
}

TEST(IniReader, AgreesWithAPlainModelOnRandomFiles)
{
    const char* const pieces[] = {"[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "a", "A", "b", "\"", "'",
                                  "\xC3\xA9", "\xC3\x89", "\xE9", "[a]\n", "[A]\r", "\n[b]", "a=1\n", " ; "};
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        for (int n = length(random); n > 0; --n)
            bytes += pieces[piece(random)];
        // Pieces that are valid UTF-8 apart stay valid together; the lone
        // \xE9 makes a file Windows-1252, and model and reader must agree.
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        ASSERT_EQ(IniSectionNames(bytes), ModelNames(bytes));
        for (const QString& section : {u"a"_qs, u"b"_qs, u""_qs, u"é"_qs}) {
            ASSERT_EQ(IniSectionValues(bytes, section), ModelValues(bytes, section)) << section.toStdString();
        }
    }
}

qsizetype TotalSize(const QStringList& lines)
{
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size();
    return total;
}

TEST(IniReader, SurvivesBinaryGarbage)
{
    std::mt19937 random(7);
    QByteArray bytes(20 * 1024 * 1024, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random());
    // Headers for the lookup to find and bodies for it to read.
    for (qsizetype i = 0; i + 8 < bytes.size(); i += 4096)
        memcpy(bytes.data() + i, "\n[a]\nk=", 7);

    const QStringList names = IniSectionNames(bytes);
    EXPECT_TRUE(names.contains(u"a"_qs));
    EXPECT_LE(TotalSize(names), bytes.size());
    const QStringList values = IniSectionValues(bytes, "a");
    EXPECT_FALSE(values.isEmpty());
    EXPECT_LE(TotalSize(values), bytes.size());
}

TEST(IniReader, ReadsLinesOfOneMegabyte)
{
    const QByteArray big(1024 * 1024, 'x');
    EXPECT_EQ(IniSectionValues("[G]\nk=" + big + "\n", "G"), QStringList{"k=" + QString::fromLatin1(big)});
    EXPECT_EQ(IniSectionNames("[" + big + "]\n"), QStringList{QString::fromLatin1(big)});
    // Many "[" on lines that are not headers, each behind blanks.
    QByteArray brackets = "x";
    while (brackets.size() < 1024 * 1024)
        brackets += "  [";
    EXPECT_EQ(IniSectionNames("[G]\n" + brackets + "\n[H]"), (QStringList{"G", "H"}));
    const QByteArray openers(1024 * 1024, '[');
    EXPECT_EQ(IniSectionNames(openers).size(), 1);
}

class TIniFileTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(TIniFileTest, ReadsTheFileAnewAtEveryCall)
{
    folder.Write("menudata/gamelistdb.ini", "[Zeta]\nsize=1\n[Alpha]\nsize=2\n");
    const TIniFile ini("./menudata/gamelistdb.ini");
    TStringList names({"left over"});
    ini.ReadSections(names);
    EXPECT_EQ(names.Lines(), (QStringList{"Zeta", "Alpha"}));
    TStringList values({"type=left over"});
    ini.ReadSectionValues("alpha", values);
    EXPECT_EQ(values.Lines(), QStringList{"size=2"});

    folder.Write("menudata/gamelistdb.ini", "[Alpha]\nsize=3\n");
    ini.ReadSectionValues("Alpha", values);
    EXPECT_EQ(values.Lines(), QStringList{"size=3"});
    ini.ReadSections(names);
    EXPECT_EQ(names.Lines(), QStringList{"Alpha"});
}

TEST_F(TIniFileTest, FindsTheFileByItsWindowsName)
{
    folder.Write("menudata/gamelistdb.ini", "[G]\nsize=1\n");
    TStringList values;
    TIniFile("MenuData\\GameListDB.INI").ReadSectionValues("G", values);
    EXPECT_EQ(values.Lines(), QStringList{"size=1"});
}

QStringList CapturedDebug;
void CaptureDebug(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArrayView(context.category) == "menu.catalogue")
        CapturedDebug.append(message);
}

TEST_F(TIniFileTest, FilesThatCannotBeReadReadAsEmptyAndAreLogged)
{
    QDir().mkpath("menudata/folder.ini");
    QFile large(folder.Absolute("large.ini"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(MaxIniFileBytes + 1)); // sparse: no disk used
    large.close();

    QLoggingCategory::setFilterRules("menu.catalogue.debug=true");
    const QtMessageHandler previous = qInstallMessageHandler(CaptureDebug);
    CapturedDebug.clear();
    for (const QString& name : {u"./menudata/missing.ini"_qs, u"./menudata/folder.ini"_qs, u"./large.ini"_qs}) {
        TStringList names({"left over"});
        TStringList values({"size=left over"});
        const TIniFile ini(name);
        ini.ReadSections(names);
        ini.ReadSectionValues("G", values);
        EXPECT_EQ(names.Count(), 0) << name.toStdString();
        EXPECT_EQ(values.Count(), 0) << name.toStdString();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    const QString log = CapturedDebug.join(u'\n');
    EXPECT_TRUE(log.contains(u"\"./menudata/missing.ini\": No such file or directory"_qs)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"\"./menudata/folder.ini\": Is a directory"_qs)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"\"./large.ini\": the file is too large"_qs)) << log.toStdString();
}

} // namespace
