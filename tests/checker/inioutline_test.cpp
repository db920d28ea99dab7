// The INI outline the checker reads, every occurrence kept, by the rules of
// the menu's INI reader.
#include "inioutline.h"

#include <gtest/gtest.h>

namespace {

// "name@line{key=value@line,...}" per section; "!" marks one not listed.
std::string Shape(const IniOutline& outline)
{
    std::string shape;
    for (const IniSectionOutline& section : outline.sections) {
        shape += (section.listed ? "" : "!") + section.name + "@" + std::to_string(section.line) + "{";
        for (const IniKeyLine& key : section.keys)
            shape += key.key + "=" + key.value + "@" + std::to_string(key.line) + ",";
        shape += "}";
    }
    return shape;
}

TEST(OutlineIni, KeepsEveryOccurrenceWithItsLine)
{
    struct Case {
        std::string bytes;
        std::string shape;
    };
    const Case cases[] = {
        {"[A]\nx=1\n[B]\ny=2\n[a]\nx=3\nx=4\n", "A@1{x=1@2,}B@3{y=2@4,}a@5{x=3@6,x=4@7,}"},
        {"k=before\n[A]\r\nx=1\r\n\r\n; note\r\n  [ B c ]  \r\n  k  =  v w  \r\n",
         "A@2{x=1@3,}B c@6{k=v w@7,}"},
        {"[A]\rx=1\r\ry=2", "A@1{x=1@2,y=2@4,}"},
        {"[A]\n[B\nx=1\n[C=2\n[D]=3\n", "A@1{x=1@3,[C=2@4,}D@5{}"},
        {"[A]\nx=1\n[]\ny=2\n[ ]\nz=3\n", "A@1{x=1@2,}!@3{y=2@4,}!@5{z=3@6,}"},
        {"[A]\n=1\nnovalue\nq=\"quoted\"\nr='single'\ns=\"odd'\nt==x\n",
         "A@1{q=quoted@4,r=single@5,s=\"odd'@6,t==x@7,}"},
        {"[Game [Deluxe]] trailing\nx=1\n", "Game [Deluxe]@1{x=1@2,}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(OutlineIni(c.bytes)), c.shape) << ::testing::PrintToString(c.bytes);
}

TEST(OutlineIni, DecodesAsTheTextFilesAre)
{
    EXPECT_EQ(Shape(OutlineIni("[Caf\xe9]\nx=\xe9\n")), "Caf\xc3\xa9@1{x=\xc3\xa9@2,}");
    EXPECT_EQ(Shape(OutlineIni("\xef\xbb\xbf[A]\nx=1\n")), "A@1{x=1@2,}");
    const std::string utf16le("\xff\xfe[\0A\0]\0\n\0x\0=\0\xe9\0", 16);
    EXPECT_EQ(Shape(OutlineIni(utf16le)), "A@1{x=\xc3\xa9@2,}");
}

} // namespace
