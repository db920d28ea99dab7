// The gamemenu-check program as its users run it: exit codes, --help, wrong
// command lines, --json, and the demo collection.
#include "brokencollections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CheckerRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CheckerRun RunChecker(const QStringList& args, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(GAMEMENU_CHECK_BINARY), args);
    CheckerRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Only a build with the demo collection (GAMEMENU_DEMO) has this test.
#ifdef DEMO_COLLECTION_DIR
TEST(CheckerProgram, TheDemoCollectionChecksClean)
{
    const CheckerRun run = RunChecker({QStringLiteral(DEMO_COLLECTION_DIR)});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("No errors, no warnings.")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << "no progress line when standard error is not a terminal";
}
#endif

TEST(CheckerProgram, ChecksTheCurrentFolderWhenGivenNone)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    const CheckerRun clean = RunChecker({}, folder.Path());
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();

    folder.Remove("games/zeta/about.txt");
    const CheckerRun broken = RunChecker({}, folder.Path());
    EXPECT_EQ(broken.exitCode, 1) << broken.out.toStdString();
    EXPECT_TRUE(broken.out.contains("./games/zeta/about.txt")) << broken.out.toStdString();
    EXPECT_TRUE(broken.out.contains("[missing-file]"));
}

TEST(CheckerProgram, HelpExplainsAndEndsWell)
{
    const CheckerRun run = RunChecker({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: gamemenu-check [--json] [FOLDER]")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Exit code"));
}

TEST(CheckerProgram, RefusesWhatCannotBeChecked)
{
    TempFolder folder;
    folder.Write("not-a-collection/readme.txt", "nothing here");
    folder.Write("a-file", "x");
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--jsn"}, "unknown option \"--jsn\""},
        {{"one", "two"}, "only one folder"},
        {{folder.Absolute("missing")}, "no such folder"},
        {{folder.Absolute("a-file")}, "no such folder"},
        {{folder.Absolute("not-a-collection")}, "no data folder"},
    };
    for (const Case& c : cases) {
        const CheckerRun run = RunChecker(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("gamemenu-check: ")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CheckerProgram, JsonOutputParsesAndCarriesTheFindings)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    WriteCatalogue(folder, AlphaLines() + "instaler=setup.exe\r\n");
    folder.Remove("games/zeta/setup.exe");

    const CheckerRun run = RunChecker({QStringLiteral("--json"), folder.Path()});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();

    const QJsonArray errors = root.value("errors").toArray();
    ASSERT_EQ(errors.size(), 1) << run.out.toStdString();
    const QJsonObject missing = errors.at(0).toObject();
    EXPECT_EQ(missing.value("severity").toString(), "error");
    EXPECT_EQ(missing.value("what").toString(), "missing-program");
    EXPECT_EQ(missing.value("game").toString(), "Zeta Quest");
    EXPECT_EQ(missing.value("file").toString(), "./games/zeta/setup.exe");

    const QJsonArray warnings = root.value("warnings").toArray();
    ASSERT_EQ(warnings.size(), 1) << run.out.toStdString();
    const QJsonObject misspelt = warnings.at(0).toObject();
    EXPECT_EQ(misspelt.value("what").toString(), "unknown-key");
    EXPECT_EQ(misspelt.value("suggestion").toString(), "installer");
    EXPECT_EQ(misspelt.value("game").toString(), "Alpha Run");
    EXPECT_EQ(misspelt.value("line").toInt(), 16);

    EXPECT_FALSE(root.value("notes").toArray().isEmpty());
}

} // namespace
