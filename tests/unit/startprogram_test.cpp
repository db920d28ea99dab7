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
// included. The arguments after the first follow the name unchanged.
TEST(StartProgramRules, CmdBatchWordsQuoteTheNameForCmd)
{
    struct CmdCase {
        const char* file;
        Words arguments;
        const char* command; // what follows "/s /c"
    };
    const std::vector<CmdCase> cases = {
        {"./games/x/setup.bat", {"./games/x/setup"}, R"("".\games\x\setup.bat"")"},
        {"games/my game/set up.BAT", {"games/my game/set up", "more"}, R"(""games\my game\set up.BAT" more")"},
        {"games/Rock & Roll/setup.cmd", {"x", "a", "b"}, R"(""games\Rock & Roll\setup.cmd" a b")"},
        {"games/a^b (demo)/setup.bat", {}, R"(""games\a^b (demo)\setup.bat"")"},
        {R"(games\already\setup.bat)", {R"(games\already\setup)"}, R"(""games\already\setup.bat"")"},
        {"spiele/\xC3\x84rger \xE6\x97\xA5/setup.bat", {"spiele"},
         "\"\"spiele\\\xC3\x84rger \xE6\x97\xA5\\setup.bat\"\""},
    };
    for (const CmdCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<Words> words = CmdBatchWords("C:\\WINDOWS\\system32\\cmd.exe", c.file, c.arguments);
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, (Words{"C:\\WINDOWS\\system32\\cmd.exe", "/d", "/v:off", "/s", "/c", c.command}));
    }

    // What cmd reads even within quotes: nothing is started, and the log says why.
    for (const char* file : {"games/100%/setup.bat", "games/%PATH%/setup.bat", "games/a\"b/setup.bat",
                             "games/line\nbreak/setup.bat", "games/x\r/setup.bat"}) {
        SCOPED_TRACE(file);
        std::string refusal;
        EXPECT_FALSE(CmdBatchWords("cmd.exe", file, {file}, &refusal));
        EXPECT_FALSE(refusal.empty());
    }
}

} // namespace
