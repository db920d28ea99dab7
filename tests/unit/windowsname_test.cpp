#include "tempfolder.h"
#include "windowsname.h"

#include <gtest/gtest.h>

namespace {

class ResolveWindowsNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("menudata/gamelistdb.ini", "");
        folder.Write("games/Space Race/About.txt", "");
    }

    TempFolder folder;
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

TEST_F(ResolveWindowsNameTest, NameMatchingNothingKeepsItsSpellingWithSlashes)
{
    EXPECT_EQ(ResolveWindowsName(".\\MenuData\\Missing.ini"), "./MenuData/Missing.ini");
    EXPECT_EQ(ResolveWindowsName("nowhere\\GameListDB.ini"), "nowhere/GameListDB.ini");
    EXPECT_EQ(ResolveWindowsName(""), "");
}

} // namespace
