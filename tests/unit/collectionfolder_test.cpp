// The folder that the checker reads a collection in, without changing into
// it: relative names are composed with it, absolute ones kept.
#include "collectionfolder.h"

#include <gtest/gtest.h>

namespace {

class CollectionFolderTest : public ::testing::Test {
protected:
    ~CollectionFolderTest() override { SetCollectionFolder({}); }
};

TEST_F(CollectionFolderTest, NoFolderLeavesNamesAsTheyAre)
{
    EXPECT_EQ(InCollectionFolder("./menudata/menu.ini"), "./menudata/menu.ini");
}

TEST_F(CollectionFolderTest, RelativeNamesAreComposedAbsoluteOnesKept)
{
    SetCollectionFolder("coll");
    EXPECT_EQ(InCollectionFolder("./menudata/menu.ini"), "coll/./menudata/menu.ini");
    EXPECT_EQ(InCollectionFolder("games/x"), "coll/games/x");
    EXPECT_EQ(InCollectionFolder(""), "");
    EXPECT_EQ(InCollectionFolder("/abs/x"), "/abs/x");
    SetCollectionFolder("coll/");
    EXPECT_EQ(InCollectionFolder("games/x"), "coll/games/x");
#ifdef _WIN32
    SetCollectionFolder("D:\\discs\\coll");
    EXPECT_EQ(InCollectionFolder(".\\games\\x"), "D:\\discs\\coll/.\\games\\x");
    EXPECT_EQ(InCollectionFolder("C:\\games\\x"), "C:\\games\\x");
    EXPECT_EQ(InCollectionFolder("\\games\\x"), "D:\\games\\x");
    EXPECT_EQ(InCollectionFolder("\\\\server\\share\\x"), "\\\\server\\share\\x");
    EXPECT_EQ(InCollectionFolder("//server/share/x"), "//server/share/x");
#endif
}

} // namespace
