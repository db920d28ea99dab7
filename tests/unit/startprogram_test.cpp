// StartProgram's rules for names and words, the same on every system. The
// real starts are in startprogram_starts_test.cpp (those of every system),
// startprogram_posix_test.cpp and startprogram_win_test.cpp.
#include "startprogram.h"

#include "commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct NameCase {
    const char* name;
    bool hasExtension;
    const char* extension;
    bool batch;
};

TEST(StartProgramRules, ExtensionAndBatchTestLookOnlyAtTheLastComponent)
{
    const NameCase cases[] = {
        {"setup.exe", true, ".exe", false},
        {"games/x/setup", false, "", false},
        {"games/my.game/setup", false, "", false},
        {"games\\my.game\\setup", false, "", false},
        {"games/my.game\\setup", false, "", false},
        {"games\\x.bat/setup", false, "", false},
        {"games\\x/setup.BAT", true, ".BAT", true},
        {"C:\\GAMES\\SETUP.CMD", true, ".CMD", true},
        {"a.bat", true, ".bat", true},
        {"a.CmD", true, ".CmD", true},
        {"a.exe.bat", true, ".bat", true},
        {"a.bat.exe", true, ".exe", false},
        {"a.batch", true, ".batch", false},
        {"a.ba", true, ".ba", false},
        {"setup.", true, ".", false},
        {".bat", true, ".bat", true},
        {"games/x/", false, "", false},
        {"/", false, "", false},
        {"", false, "", false},
        {"spiele/\xC3\x84rger.d/setup", false, "", false},
        {"spiele/\xC3\x84rger/setup.b\xC3\xA4t", true, ".b\xC3\xA4t", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        EXPECT_EQ(HasExtension(name), c.hasExtension);
        EXPECT_EQ(Extension(name), c.extension);
        EXPECT_EQ(IsBatchFile(name), c.batch);
        const Words expected = c.hasExtension ? Words{name} : Words{name + ".EXE", name + ".BAT", name + ".CMD"};
        EXPECT_EQ(StartCandidates(name), expected);
    }
}

TEST(StartProgramRules, CommandWords)
{
    EXPECT_EQ(ProgramWords("SETUP~1.EXE", {"long name/setup.exe", "one", "two words"}),
              (Words{"SETUP~1.EXE", "one", "two words"}));
    EXPECT_EQ(ProgramWords("setup.exe", {}), Words{"setup.exe"});
}

// A Windows program reads its words back from one command line: each word
// that needs it goes in quotes, with what would otherwise end them escaped.
TEST(StartProgramRules, WindowsCommandLineWords)
{
    struct WordCase {
        const char* word;
        const char* onCommandLine;
    };
    const std::vector<WordCase> cases = {
        {"setup.exe", "setup.exe"},
        {R"(games\x\setup.exe)", R"(games\x\setup.exe)"},
        {"Rock&Roll^(demo)", "Rock&Roll^(demo)"},
        {"", R"("")"},
        {R"(my games\set up.exe)", R"("my games\set up.exe")"},
        {"tab\there", "\"tab\there\""},
        {"line\nbreak", "\"line\nbreak\""},
        {R"(a"b)", R"("a\"b")"},
        {R"(a\\"b c)", R"("a\\\\\"b c")"},
        {R"(C:\my folder\)", R"("C:\my folder\\")"},
        {R"(a\\b c)", R"("a\\b c")"},
        {"\xC3\x84rger \xE6\x97\xA5", "\"\xC3\x84rger \xE6\x97\xA5\""},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(WindowsCommandLineWord(c.word), c.onCommandLine);
    }
}

// cmd.exe takes what follows "/s /c" without its outer quotes, and reads the
// quoted name that remains as one name: blanks, "&", "^" and parentheses
// included. The arguments after the first follow the name unchanged. From a
// folder on a network share, which cmd refuses as its current folder, the
// command first changes to that folder with pushd (with the command
// extensions on), and starts the file only where that worked.
TEST(StartProgramRules, CmdBatchWordsQuoteTheNameForCmd)
{
    struct CmdCase {
        const char* folder;
        const char* file;
        Words arguments;
        Words options;       // between the interpreter and "/s /c"
        const char* command; // what follows "/s /c"
    };
    const Words onDrive{"/d", "/v:off"};
    const Words onShare{"/d", "/e:on", "/v:off"};
    const std::vector<CmdCase> cases = {
        {"C:\\collection", "./games/x/setup.bat", {"./games/x/setup"}, onDrive, R"("".\games\x\setup.bat"")"},
        {"C:\\collection", "games/my game/set up.BAT", {"games/my game/set up", "more"}, onDrive,
         R"(""games\my game\set up.BAT" more")"},
        {"D:\\", "games/Rock & Roll/setup.cmd", {"x", "a", "b"}, onDrive, R"(""games\Rock & Roll\setup.cmd" a b")"},
        {"C:\\collection", "games/a^b (demo)/setup.bat", {}, onDrive, R"(""games\a^b (demo)\setup.bat"")"},
        {"C:\\collection", R"(games\already\setup.bat)", {R"(games\already\setup)"}, onDrive,
         R"(""games\already\setup.bat"")"},
        {"C:\\collection", "spiele/\xC3\x84rger \xE6\x97\xA5/setup.bat", {"spiele"}, onDrive,
         "\"\"spiele\\\xC3\x84rger \xE6\x97\xA5\\setup.bat\"\""},
        // The system's long form of a name is no share.
        {"\\\\?\\C:\\collection", "games/x/setup.bat", {}, onDrive, R"(""games\x\setup.bat"")"},
        {"\\\\server\\share\\collection", "./games/x/setup.bat", {"./games/x/setup", "more"}, onShare,
         R"("pushd "\\server\share\collection" && ".\games\x\setup.bat" more")"},
        {"\\\\server\\share\\", "games/Rock & Roll (1)/setup.cmd", {}, onShare,
         R"("pushd "\\server\share\" && "games\Rock & Roll (1)\setup.cmd"")"},
        {"//server/my share/a^b", "setup.bat", {}, onShare, R"("pushd "\\server\my share\a^b" && "setup.bat"")"},
    };
    for (const CmdCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.file);
        const std::optional<Words> words =
            CmdBatchWords("C:\\WINDOWS\\system32\\cmd.exe", c.file, c.arguments, c.folder);
        ASSERT_TRUE(words);
        Words expected{"C:\\WINDOWS\\system32\\cmd.exe"};
        expected.insert(expected.end(), c.options.begin(), c.options.end());
        expected.insert(expected.end(), {"/s", "/c", c.command});
        EXPECT_EQ(*words, expected);
    }

    // What cmd reads even within quotes, in the file's name or in the
    // folder it must change to: nothing is started, and the log says why.
    // A drive folder is not named on the command line.
    struct Refused {
        const char* folder;
        const char* file;
        bool refused;
    };
    for (const Refused& c : {Refused{"C:\\collection", "games/100%/setup.bat", true},
                             Refused{"C:\\collection", "games/%PATH%/setup.bat", true},
                             Refused{"C:\\collection", "games/a\"b/setup.bat", true},
                             Refused{"C:\\collection", "games/line\nbreak/setup.bat", true},
                             Refused{"C:\\collection", "games/x\r/setup.bat", true},
                             Refused{"\\\\server\\share\\100%", "games/x/setup.bat", true},
                             Refused{"\\\\server\\share\\%USERNAME%", "games/x/setup.bat", true},
                             Refused{"\\\\server\\share\\a\"b", "games/x/setup.bat", true},
                             Refused{"\\\\server\\share\\x", "games/100%/setup.bat", true},
                             Refused{"C:\\100%", "games/x/setup.bat", false}}) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.file);
        std::string refusal;
        EXPECT_EQ(!CmdBatchWords("cmd.exe", c.file, {c.file}, c.folder, &refusal), c.refused);
        EXPECT_EQ(refusal.empty(), !c.refused);
    }
}

} // namespace
