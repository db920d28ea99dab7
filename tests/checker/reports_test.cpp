// The two reports, the command line and the suggestions for misspelt keys.
#include "arguments.h"
#include "brokencollections.h"
#include "collectioncheck.h"
#include "jsonreport.h"
#include "suggestion.h"
#include "textreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A collection with errors, warnings and notes, and names that need care.
CheckResult BrokenResult(const TempFolder& folder)
{
    WriteCleanCollection(folder);
    folder.Remove("games/alpha/about.txt");
    folder.Write("games/zeta/shot.bmp", MakeBmp(100, 100, 0));
    folder.Write("menudata/gamelistdb.ini", "[Zeta Quest]\r\nsize=1M\r\ntype=\"Quoted\" \\ back\r\npath=./games/zeta\r\n"
                                            "info=about.txt\r\npic=shot.bmp\r\ninstaller=setup.exe\r\ninstaler=x\r\n"
                                            "[Alpha\x01Run \xc3\xa9]\r\npath=./games/alpha\r\n");
    return CheckCollection();
}

TEST(JsonReport, ParsesAndHoldsTheSameFindingsAsTheTextReport)
{
    TempFolder folder;
    const CheckResult result = BrokenResult(folder);
    ASSERT_GT(result.Count(Severity::Error), 0);
    ASSERT_GT(result.Count(Severity::Warning), 0);

    const std::string json = JsonReport(result);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    const QJsonObject root = document.object();
    EXPECT_EQ(root.keys(), (QStringList{"errors", "notes", "warnings"}));

    const std::string text = TextReport(result, "collection");
    std::size_t count = 0;
    for (const auto& [name, severity] : {std::pair{"errors", "error"}, {"warnings", "warning"}, {"notes", "note"}}) {
        for (const QJsonValue& value : root.value(name).toArray()) {
            const QJsonObject finding = value.toObject();
            ++count;
            EXPECT_EQ(finding.value("severity").toString(), severity);
            const std::string what = finding.value("what").toString().toStdString();
            const std::string message = finding.value("message").toString().toStdString();
            EXPECT_FALSE(what.empty());
            EXPECT_TRUE(finding.contains("file"));
            if (std::string(severity) == "note") {
                // Titles show as the list of games, the rest as lines.
                const std::string shown = what == "title" ? finding.value("game").toString().toStdString() : message;
                EXPECT_NE(text.find(ShownText(shown)), std::string::npos) << shown;
                continue;
            }
            EXPECT_NE(text.find(ShownText(message) + "  [" + what + "]"), std::string::npos) << message;
            const std::string file = finding.value("file").toString().toStdString();
            if (!file.empty()) {
                EXPECT_NE(text.find(ShownText(file) + "\n"), std::string::npos) << file;
            }
            if (finding.contains("game")) {
                EXPECT_NE(text.find(ShownText(finding.value("game").toString().toStdString()) + "\n"),
                          std::string::npos);
            }
        }
    }
    EXPECT_EQ(count, result.Findings().size());
    EXPECT_NE(text.find(std::to_string(result.Count(Severity::Error)) + " error"), std::string::npos);
}

TEST(JsonReport, EscapesWhatJsonCannotHoldAsIs)
{
    EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    EXPECT_EQ(JsonString("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
    EXPECT_EQ(JsonString("caf\xe9"), "\"caf\\ufffd\"") << "a file name that is not UTF-8";
}

TEST(TextReport, ShowsControlCharactersAndStrayBytesAsEscapes)
{
    EXPECT_EQ(ShownText("a\x1b[31mb"), "a\\x1B[31mb");
    EXPECT_EQ(ShownText("caf\xe9"), "caf\\xE9");
    EXPECT_EQ(ShownText("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_EQ(ShownText("\xc2\x85"), "\\x85");
}

TEST(TextReport, GroupsFindingsUnderTheirGameAndFile)
{
    TempFolder folder;
    const CheckResult result = BrokenResult(folder);
    const std::string text = TextReport(result, "collection");
    const auto games = text.find("Games, in the menu's order:\n");
    const auto alpha = text.find("  1. Alpha\\x01Run \xc3\xa9\n");
    const auto zeta = text.find("  2. Zeta Quest\n");
    const auto unknown = text.find("did you mean \"installer\"?  [unknown-key]");
    ASSERT_NE(games, std::string::npos) << text;
    ASSERT_NE(alpha, std::string::npos) << text;
    ASSERT_NE(zeta, std::string::npos) << text;
    EXPECT_LT(games, alpha);
    EXPECT_LT(alpha, zeta);
    EXPECT_GT(unknown, zeta) << text;
}

TEST(CheckerArguments, ReadsTheCommandLine)
{
    struct Case {
        std::vector<std::string> args;
        std::string folder;
        bool json;
        bool help;
        bool wrong;
    };
    const Case cases[] = {
        {{}, ".", false, false, false},
        {{"coll"}, "coll", false, false, false},
        {{"--json", "coll"}, "coll", true, false, false},
        {{"coll", "--json"}, "coll", true, false, false},
        {{"--help"}, ".", false, true, false},
        {{"-h"}, ".", false, true, false},
        {{"--", "--json"}, "--json", false, false, false},
        {{"--jsn"}, ".", false, false, true},
        {{"-x", "coll"}, ".", false, false, true},
        {{"one", "two"}, "one", false, false, true},
        {{""}, ".", false, false, true},
    };
    for (const Case& c : cases) {
        const CheckerArguments parsed = ParseCheckerArguments(c.args);
        const std::string args = ::testing::PrintToString(c.args);
        EXPECT_EQ(!parsed.error.empty(), c.wrong) << args << ": " << parsed.error;
        if (c.wrong)
            continue;
        EXPECT_EQ(parsed.folder, c.folder) << args;
        EXPECT_EQ(parsed.json, c.json) << args;
        EXPECT_EQ(parsed.help, c.help) << args;
    }
}

TEST(NearestName, SuggestsTheKeyMostLikelyMeant)
{
    const std::vector<std::string> game = {"size", "type", "path", "info", "pic", "installer"};
    const std::vector<std::string> texts = {"hint_install_game", "hint_install_directx", "install_game", "help",
                                            "hint_help", "title"};
    EXPECT_EQ(NearestName("instaler", game), "installer");
    EXPECT_EQ(NearestName("Installer ", game), "installer");
    EXPECT_EQ(NearestName("INSTALLR", game), "installer");
    EXPECT_EQ(NearestName("sise", game), "size");
    EXPECT_EQ(NearestName("pth", game), "path");
    EXPECT_EQ(NearestName("tpye", game), "type");
    EXPECT_EQ(NearestName("picture", game), "");
    EXPECT_EQ(NearestName("publisher", game), "");
    EXPECT_EQ(NearestName("x", game), "");
    EXPECT_EQ(NearestName("hint_instal_game", texts), "hint_install_game");
    EXPECT_EQ(NearestName("hint_install_directX", texts), "hint_install_directx");
    EXPECT_EQ(NearestName("titel", texts), "title");
    EXPECT_EQ(NearestName("colour", texts), "");
}

} // namespace
