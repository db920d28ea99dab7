// The checks on small collections in temporary folders: a clean one, and a
// table of collections each broken in one way.
#include "brokencollections.h"
#include "collectioncheck.h"
#include "collectionfolder.h"
#include "documentbytes.h"
#include "finding.h"
#include "peprogram.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

std::string Describe(const CheckResult& result)
{
    std::string text;
    for (const Finding& f : result.Findings()) {
        if (f.severity != Severity::Note)
            text += std::string(SeverityName(f.severity)) + " " + f.what + " [" + f.game + "] " + f.file + ": "
                    + f.message + "\n";
    }
    return text;
}

const Finding* Find(const CheckResult& result, Severity severity, const std::string& what)
{
    for (const Finding& f : result.Findings()) {
        if (f.severity == severity && f.what == what)
            return &f;
    }
    return nullptr;
}

TEST(CheckCollection, CleanCollectionHasNoErrorOrWarning)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    const CheckResult result = CheckCollection();
    EXPECT_EQ(result.Count(Severity::Error), 0) << Describe(result);
    EXPECT_EQ(result.Count(Severity::Warning), 0) << Describe(result);
    EXPECT_EQ(result.ExitCode(), 0);
    EXPECT_EQ(result.titles, (std::vector<std::string>{"Alpha Run", "Zeta Quest"}));
}

class BrokenCollectionTest : public ::testing::TestWithParam<BrokenCollection> {};

TEST_P(BrokenCollectionTest, GivesItsFindingAndExitCode)
{
    const BrokenCollection& broken = GetParam();
    TempFolder folder;
    WriteCleanCollection(folder);
    broken.breakIt(folder);

    const CheckResult result = CheckCollection();
    const auto& findings = result.Findings();
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == broken.severity && f.what == broken.what && f.game == broken.game
               && f.file == broken.file;
    });
    ASSERT_NE(found, findings.end()) << "expected " << SeverityName(broken.severity) << " " << broken.what << " ["
                                     << broken.game << "] " << broken.file << "; found:\n"
                                     << Describe(result);
    EXPECT_FALSE(found->message.empty());
    EXPECT_EQ(found->suggestion, broken.suggestion);
    EXPECT_EQ(result.ExitCode(), broken.exitCode) << Describe(result);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenCollectionTest, ::testing::ValuesIn(BrokenCollections()),
                         [](const auto& test) { return std::string(test.param.name); });

// Checked from another folder, the collection gives exactly the findings it
// gives when checked from its own: the same files, named relative to it,
// with the same messages; the current folder stays where it was.
class ForeignFolderTest : public ::testing::TestWithParam<BrokenCollection> {};

TEST_P(ForeignFolderTest, GivesTheSameFindingsWithoutEnteringIt)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    GetParam().breakIt(folder);
    const std::string inside = Describe(CheckCollection());

    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path();
    std::filesystem::current_path(elsewhere);
    SetCollectionFolder(folder.Path().toStdString());
    const std::string outside = Describe(CheckCollection());
    const std::filesystem::path after = std::filesystem::current_path();
    SetCollectionFolder({});
    std::filesystem::current_path(previous);

    EXPECT_EQ(outside, inside);
    EXPECT_EQ(after, elsewhere);
}

INSTANTIATE_TEST_SUITE_P(Table, ForeignFolderTest, ::testing::ValuesIn(BrokenCollections()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CheckCollection, MissingInstallerListsTheCandidatesInOrder)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    folder.Remove("games/alpha/setup.exe");
    const CheckResult result = CheckCollection();
    const Finding* missing = Find(result, Severity::Error, "missing-program");
    ASSERT_NE(missing, nullptr) << Describe(result);
    const std::string& m = missing->message;
    const auto exe = m.find("\"./games/alpha/setup.EXE\"");
    const auto bat = m.find("\"./games/alpha/setup.BAT\"");
    const auto cmd = m.find("\"./games/alpha/setup.CMD\"");
    ASSERT_NE(exe, std::string::npos) << m;
    ASSERT_NE(bat, std::string::npos) << m;
    ASSERT_NE(cmd, std::string::npos) << m;
    EXPECT_LT(exe, bat);
    EXPECT_LT(bat, cmd);
}

TEST(CheckCollection, AnInstallerFoundByItsAppendedSuffixIsExact)
{
    // "installer=setup" is found as "setup.exe" as on Windows: no warning,
    // while letter case the author wrote still counts.
    TempFolder folder;
    WriteCleanCollection(folder);
    EXPECT_EQ(CheckCollection().Count(Severity::Warning), 0);

    WriteCatalogue(folder, AlphaLinesWith("installer=setup", "installer=SETUP"));
    const CheckResult result = CheckCollection();
    const Finding* inexact = Find(result, Severity::Warning, "name-case");
    ASSERT_NE(inexact, nullptr) << Describe(result);
    EXPECT_NE(inexact->message.find("./games/alpha/setup.exe"), std::string::npos) << inexact->message;
}

TEST(CheckCollection, NotesTheTitlesInTheMenusOrderAndEachTimeTheyAreListed)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    WriteCatalogue(folder, AlphaLines() + "\r\n[beta]\r\n" + AlphaLines() + "\r\n[Alpha Run]\r\n");
    const CheckResult result = CheckCollection();
    EXPECT_EQ(result.titles, (std::vector<std::string>{"Alpha Run", "Alpha Run", "beta", "Zeta Quest"}));

    std::vector<std::string> noted;
    for (const Finding& f : result.Findings()) {
        if (f.severity == Severity::Note && f.what == "title")
            noted.push_back(f.game);
    }
    EXPECT_EQ(noted, result.titles);
    const Finding* games = Find(result, Severity::Note, "games");
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->message, "4 titles listed (3 different games)");
}

TEST(CheckCollection, ReportsEveryFaultOfAGameNotOnlyTheFirst)
{
    // The menu stops at the first failing load; the author wants them all.
    TempFolder folder;
    WriteCleanCollection(folder);
    folder.Remove("games/zeta/about.txt");
    folder.Remove("games/zeta/shot.bmp");
    folder.Remove("games/zeta/setup.exe");
    const CheckResult result = CheckCollection();
    EXPECT_EQ(result.Count(Severity::Error), 3) << Describe(result);
    for (const Finding& f : result.Findings()) {
        if (f.severity == Severity::Error) {
            EXPECT_EQ(f.game, "Zeta Quest");
        }
    }
}

TEST(CheckCollection, NotesTheEncodings)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    folder.Write("games/alpha/about.txt", "Caf\xc3\xa9\r\n");
    const CheckResult result = CheckCollection();
    const Finding* encodings = Find(result, Severity::Note, "encodings");
    ASSERT_NE(encodings, nullptr);
    EXPECT_NE(encodings->message.find("UTF-8 (1 file)"), std::string::npos) << encodings->message;
    EXPECT_EQ(Find(result, Severity::Warning, "mixed-encodings"), nullptr) << "plain ASCII mixes with anything";
    EXPECT_EQ(encodings->message.find("is read as"), std::string::npos) << "no code page was assumed";
}

// A file in neither UTF-16 nor UTF-8: the note names the code page assumed
// for it, and that Windows reads it in its own ANSI code page instead.
TEST(CheckCollection, NamesTheCodePageItAssumed)
{
    TempFolder folder;
    WriteCleanCollection(folder);
    folder.Write("games/alpha/about.txt", "Caf\xe9\r\n");
    const CheckResult result = CheckCollection();
    const Finding* encodings = Find(result, Severity::Note, "encodings");
    ASSERT_NE(encodings, nullptr);
    EXPECT_NE(encodings->message.find("Windows-1252 (1 file); text that is neither UTF-16 nor UTF-8 is read as "
                                      "Windows-1252 (as the menu reads it on Linux; on Windows it reads such text "
                                      "in the system's ANSI code page)"),
              std::string::npos)
        << encodings->message;
}

// An installer made at build time by a real tool (tests/checker/installers).
QByteArray ToolInstaller(const char* name)
{
    QFile file(QStringLiteral(TOOL_INSTALLERS_DIR "/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* const NoWixl = "wixl was not found when the build was configured: install Debian's wixl package "
                           "(scripts/setup does) and configure the build again";
const char* const NoMakensis = "makensis was not found when the build was configured: install Debian's nsis package "
                               "(scripts/setup does) and configure the build again";

// What such an installer is, and how the menu can start it, by its content
// whatever its name: the message names the file's kind and gives the line
// that starts it or the program it points to.
TEST(CheckCollection, NamesInstallersThatAreNoProgramsAndHowToStartThem)
{
    ASSERT_TRUE(HAVE_WIXL) << NoWixl;
    const QByteArray package = ToolInstaller("package.msi");
    ASSERT_FALSE(package.isEmpty());
    struct Case {
        const char* description;
        const char* installer;
        QByteArray bytes;
        const char* what;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"a package made by wixl", "Setup 1.msi", package, "installer-package",
         {"is a Windows Installer package, not a program", "msiexec /i \"%~dp0Setup 1.msi\""}},
        {"a package named as a program", "setup.exe", package, "installer-package",
         {"Windows Installer package", "msiexec /i \"%~dp0setup.exe\""}},
        {"a package whose name cmd would expand", "100%.msi", package, "installer-package",
         {"msiexec /i \"%~dp0100%%.msi\""}},
        {"a patch", "fix.msp", QByteArray::fromStdString(CompoundFileBytes(InstallerPatchClass())), "installer-package",
         {"Windows Installer patch", "msiexec /p \"%~dp0fix.msp\""}},
        {"another compound file", "manual.doc", QByteArray::fromStdString(CompoundFileBytes(std::string(16, '\0'))),
         "installer-package", {"compound file"}},
        {"a shortcut", "setup.lnk",
         QByteArray::fromStdString(ShellLinkBytes(HasLinkInfo | HasRelativePath | HasArguments,
                                                  LinkInfoOnVolume("D:\\alpha\\setup.exe", u"", false)
                                                      + CountedEightBit(".\\setup.exe") + CountedEightBit("/s"))),
         "shortcut",
         {"is a shortcut (Shell Link), not a program", "\"D:\\alpha\\setup.exe\"", "\".\\setup.exe\"",
          "arguments \"/s\"", "installer="}},
        {"a shortcut whose target this check cannot read", "setup.lnk",
         QByteArray::fromStdString(ShellLinkBytes(HasIdList, ShellItemList())), "shortcut",
         {"names its target only in a form this check does not read"}},
        {"an Internet shortcut", "setup.url", "[InternetShortcut]\r\nURL=file:///D:/alpha/setup.exe\r\n", "shortcut",
         {"is an Internet shortcut, not a program", "\"file:///D:/alpha/setup.exe\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TempFolder folder;
        WriteCleanCollection(folder);
        WriteCatalogue(folder, AlphaLinesWith("installer=setup", QByteArray("installer=") + c.installer));
        folder.Write(QStringLiteral("games/alpha/") + QString::fromUtf8(c.installer), c.bytes);
        const CheckResult result = CheckCollection();
        const Finding* found = Find(result, Severity::Error, c.what);
        ASSERT_NE(found, nullptr) << Describe(result);
        EXPECT_EQ(found->file, std::string("./games/alpha/") + c.installer);
        for (const std::string& part : c.says)
            EXPECT_NE(found->message.find(part), std::string::npos) << part << " in: " << found->message;
        EXPECT_EQ(result.Count(Severity::Error), 1) << "the file's kind says it all: " << Describe(result);
    }
}

// Real installers made by NSIS: Windows asks for administrator rights before
// it starts the one whose manifest asks for them; the one whose manifest
// asks for none is started at once, though its name would have Windows'
// installer detection take it for an installer.
TEST(CheckCollection, ElevationOfRealInstallers)
{
    ASSERT_TRUE(HAVE_MAKENSIS) << NoMakensis;
    struct Case {
        const char* installer;
        const char* name;
        bool asks;
    };
    for (const Case& c : {Case{"nsis-admin.exe", "game.exe", true}, Case{"nsis-user.exe", "setup.exe", false}}) {
        SCOPED_TRACE(c.installer);
        const QByteArray bytes = ToolInstaller(c.installer);
        ASSERT_FALSE(bytes.isEmpty());
        TempFolder folder;
        WriteCleanCollection(folder);
        WriteCatalogue(folder, AlphaLinesWith("installer=setup", QByteArray("installer=") + c.name));
        folder.Remove(QStringLiteral("games/alpha/setup.exe"));
        const QString file = QStringLiteral("games/alpha/") + QString::fromUtf8(c.name);
        folder.Write(file, bytes);
        QFile::setPermissions(folder.Absolute(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const CheckResult result = CheckCollection();
        EXPECT_EQ(result.Count(Severity::Error), 0) << Describe(result);
        const Finding* asks = Find(result, Severity::Note, "asks-for-administrator");
        EXPECT_EQ(asks != nullptr, c.asks) << (asks ? asks->message : "no note");
        if (asks) {
            EXPECT_EQ(asks->file, "./games/alpha/game.exe");
            EXPECT_NE(asks->message.find("requireAdministrator"), std::string::npos) << asks->message;
        }
    }
}

const char* const NoWindres = "i686-w64-mingw32-windres or -gcc was not found when the build was configured: install "
                              "Debian's mingw-w64 (scripts/setup does) and configure the build again";

// Windows' installer detection also reads a 32-bit program's version
// information: a "game.exe" that says it is a setup asks for administrator
// rights, whichever of the fields it reads says so. Programs compiled with
// such version information at build time (windres).
TEST(CheckCollection, ElevationOfProgramsByTheirVersionInformation)
{
    ASSERT_TRUE(HAVE_WINDRES) << NoWindres;
    struct Case {
        const char* fixture;
        const char* says; // in the note; nullptr: no note
    };
    for (const Case& c : {Case{"versioned-described.exe", "file description in its version information (\"Alpha Run Setup\") holds \"setup\""},
                          Case{"versioned-product.exe", "product name in its version information (\"Alpha Run Installer\")"},
                          Case{"versioned-original.exe", "original file name in its version information (\"INSTALL.EXE\")"},
                          Case{"versioned-internal.exe", "internal name in its version information (\"update\")"},
                          Case{"versioned-company.exe", "company name in its version information (\"Patch Works\") holds \"patch\""},
                          Case{"versioned-plain.exe", nullptr}}) {
        SCOPED_TRACE(c.fixture);
        const QByteArray bytes = ToolInstaller(c.fixture);
        ASSERT_FALSE(bytes.isEmpty());
        TempFolder folder;
        WriteCleanCollection(folder);
        WriteCatalogue(folder, AlphaLinesWith("installer=setup", "installer=game.exe"));
        folder.Remove(QStringLiteral("games/alpha/setup.exe"));
        folder.Write(QStringLiteral("games/alpha/game.exe"), bytes);
        QFile::setPermissions(folder.Absolute("games/alpha/game.exe"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const CheckResult result = CheckCollection();
        const Finding* asks = Find(result, Severity::Note, "asks-for-administrator");
        ASSERT_EQ(asks != nullptr, c.says != nullptr) << (asks ? asks->message : "no note");
        if (asks) {
            EXPECT_NE(asks->message.find(c.says), std::string::npos) << asks->message;
        }
    }
}

// A disc's autorun.inf: clean as the demo bundle writes it, then each of
// its faults on its own.
TEST(CheckAutorun, ADiscsAutorunAndItsNames)
{
    const std::string asInvoker = "<requestedExecutionLevel level=\"asInvoker\"/>";
    const QByteArray program = QByteArray::fromStdString(PeProgramBytes(true, asInvoker, 2));
    const QByteArray clean = "[autorun]\r\nopen=gamemenu.exe\r\nicon=gamemenu.exe,0\r\nlabel=Alpha Collection\r\n";
    struct Case {
        const char* description;
        QByteArray autorun;
        std::function<void(const TempFolder&)> also;
        const char* what; // nullptr: no error and no warning
        Severity severity = Severity::Error;
        const char* suggestion = "";
    };
    const auto none = [](const TempFolder&) {};
    const std::vector<Case> cases = {
        {"as the demo bundle writes it", clean, none, nullptr},
        {"the second icon, a program in a folder with arguments, an icon file",
         "[AutoRun]\r\nopen=bin\\gamemenu.exe /quiet\r\nicon=menu.ico\r\nlabel=Alpha\r\n"
         "shell\\install\\command=gamemenu.exe\r\n",
         [&](const TempFolder& f) {
             f.Write("bin/gamemenu.exe", program);
             f.Write("menu.ico", QByteArray("\0\0\1\0\1\0", 6) + QByteArray(16, '\0'));
         },
         nullptr},
        {"no [autorun] section", "[auto run]\r\nopen=gamemenu.exe\r\n", none, "autorun-section"},
        {"no open= key", "[autorun]\r\nicon=gamemenu.exe\r\nlabel=A\r\n", none, "autorun-open",
         Severity::Error, "open=gamemenu.exe"},
        {"open= names a missing program", "[autorun]\r\nopen=setup.exe\r\nlabel=A\r\n", none, "autorun-open"},
        {"open= names no Windows program", "[autorun]\r\nopen=menudata\\menu.ini\r\nlabel=A\r\n", none,
         "autorun-open"},
        {"icon= past the program's icons", "[autorun]\r\nopen=gamemenu.exe\r\nicon=gamemenu.exe,2\r\nlabel=A\r\n",
         none, "autorun-icon"},
        {"icon= by a resource id it lacks", "[autorun]\r\nopen=gamemenu.exe\r\nicon=gamemenu.exe,-7\r\nlabel=A\r\n",
         none, "autorun-icon"},
        {"icon= names no icon", "[autorun]\r\nopen=gamemenu.exe\r\nicon=menudata\\menu.ini\r\nlabel=A\r\n", none,
         "autorun-icon"},
        {"a mistyped key", clean + "opne=gamemenu.exe\r\n", none, "unknown-key", Severity::Warning, "open"},
        {"no label", "[autorun]\r\nopen=gamemenu.exe\r\n", none, "autorun-label", Severity::Warning},
        {"a name longer than a disc holds", clean,
         [](const TempFolder& f) { f.Write(QString(QStringLiteral("games/alpha/")) + QString(65, QLatin1Char('x')), "x"); },
         "disc-name"},
        {"a character a disc cannot hold", clean, [](const TempFolder& f) { f.Write("games/alpha/a:b.txt", "x"); },
         "disc-name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TempFolder folder;
        WriteCleanCollection(folder);
        folder.Write("gamemenu.exe", program);
        folder.Write("autorun.inf", c.autorun);
        c.also(folder);
        const CheckResult result = CheckCollection();
        if (!c.what) {
            EXPECT_EQ(result.Count(Severity::Error), 0) << Describe(result);
            EXPECT_EQ(result.Count(Severity::Warning), 0) << Describe(result);
            continue;
        }
        const Finding* found = Find(result, c.severity, c.what);
        ASSERT_NE(found, nullptr) << Describe(result);
        EXPECT_EQ(found->suggestion, c.suggestion);
        EXPECT_EQ(result.ExitCode(), c.severity == Severity::Error ? 1 : 0) << Describe(result);
    }
}

// An open= line that names a Windows Installer package or a shortcut names
// it for what it is, as a game's installer= does, and says what opens it.
TEST(CheckAutorun, OpenNamesPackagesAndShortcutsForWhatTheyAre)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"setup.msi", QByteArray::fromStdString(CompoundFileBytes(InstallerDatabaseClass())),
         "a Windows Installer package, not a program"},
        {"setup.lnk", QByteArray::fromStdString(ShellLinkBytes(HasRelativePath, CountedEightBit(".\\gamemenu.exe"))),
         "a shortcut (Shell Link), not a program"},
        {"site.url", "[InternetShortcut]\r\nURL=https://example.com/\r\n", "an Internet shortcut, not a program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteCleanCollection(folder);
        folder.Write(QString::fromUtf8(c.name), c.bytes);
        folder.Write("autorun.inf", QByteArray("[autorun]\r\nopen=") + c.name + "\r\nlabel=Alpha\r\n");
        const CheckResult result = CheckCollection();
        const Finding* found = Find(result, Severity::Error, "autorun-open");
        ASSERT_NE(found, nullptr) << Describe(result);
        EXPECT_NE(found->message.find(c.says), std::string::npos) << found->message;
        EXPECT_EQ(found->suggestion, std::string("shellexecute=") + c.name);
    }
}

} // namespace
