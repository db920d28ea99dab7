// How a POSIX system finds the files a collection names the Windows way
// (Windows finds them itself).

#include "tempdir.h"
#include "windowsname.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ResolveWindowsNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("menudata/gamelistdb.ini", "");
        folder.Write("games/Space Race/About.txt", "");
    }

    TempDir folder;
};

TEST_F(ResolveWindowsNameTest, ExistingNameOnlyChangesItsSeparators)
{
    EXPECT_EQ(ResolveWindowsName("./menudata/gamelistdb.ini"), "./menudata/gamelistdb.ini");
    EXPECT_EQ(ResolveWindowsName(".\\menudata\\gamelistdb.ini"), "./menudata/gamelistdb.ini");
    EXPECT_EQ(ResolveWindowsName("games\\Space Race"), "games/Space Race");
}

TEST_F(ResolveWindowsNameTest, ComponentsDifferingInLetterCaseAreFound)
{
    EXPECT_EQ(ResolveWindowsName(".\\MenuData\\GameListDB.INI"), "./menudata/gamelistdb.ini");
    EXPECT_EQ(ResolveWindowsName("GAMES/space race/about.TXT"), "games/Space Race/About.txt");
    EXPECT_EQ(ResolveWindowsName("games//SPACE RACE/./about.txt"), "games/Space Race/./About.txt");
    EXPECT_EQ(ResolveWindowsName(folder.Absolute("MENUDATA\\gamelistdb.ini")),
              folder.Absolute("menudata/gamelistdb.ini"));
}

TEST_F(ResolveWindowsNameTest, NonAsciiLettersDifferingInCaseAreFound)
{
    folder.Write("games/\xC3\x89t\xC3\xA9/\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.txt", "");
    EXPECT_EQ(ResolveWindowsName("GAMES\\\xC3\xA9T\xC3\x89\\\xD0\xB8\xD0\x93\xD0\xA0\xD0\x90.TXT"),
              "games/\xC3\x89t\xC3\xA9/\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.txt");
}

TEST_F(ResolveWindowsNameTest, SeveralMatchesPickTheSameOneEveryTime)
{
    folder.Write("dup/README", "");
    folder.Write("dup/readme", "");
    EXPECT_EQ(ResolveWindowsName("dup/ReadMe"), "dup/README");
}

TEST_F(ResolveWindowsNameTest, NameMatchingNothingKeepsItsSpellingWithSlashes)
{
    EXPECT_EQ(ResolveWindowsName(".\\MenuData\\Missing.ini"), "./MenuData/Missing.ini");
    EXPECT_EQ(ResolveWindowsName("nowhere\\GameListDB.ini"), "nowhere/GameListDB.ini");
    EXPECT_EQ(ResolveWindowsName(""), "");
}

TEST_F(ResolveWindowsNameTest, FollowsSymbolicLinks)
{
    std::filesystem::create_directory_symlink("games/Space Race", "linked");
    EXPECT_EQ(ResolveWindowsName("LINKED\\about.txt"), "linked/About.txt");
}

} // namespace
