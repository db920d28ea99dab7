// StartProgram's rules for names and words, the same on every system. The
// real starts are in startprogram_posix_test.cpp and startprogram_win_test.cpp.
#include "startprogram.h"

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
    EXPECT_EQ(BatchWords("CMD.EXE", {"games/x/setup", "one"}), (Words{"CMD.EXE", "/c", "games/x/setup", "one"}));
    EXPECT_EQ(BatchWords("CMD.EXE", {}), (Words{"CMD.EXE", "/c"}));
}

} // namespace
