#include "stringlist.h"

#include <gtest/gtest.h>

TEST(TStringsValues, FindsFirstLineByNameIgnoringCaseAndKeepsFurtherEquals)
{
    const TStringList list({"Size=12M", "type=Action=Arcade", "size=other", "noequals", "=empty"});
    EXPECT_EQ(list.Values("size"), "12M");
    EXPECT_EQ(list.Values("TYPE"), "Action=Arcade");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Values("noequals"), "");
    EXPECT_EQ(list.Values(""), "empty");
}
