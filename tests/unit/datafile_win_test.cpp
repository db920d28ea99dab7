// Reading the collection's files on Windows: every name reaches the system
// whole, as UTF-16, and only files on disk are read.
#include "datafile.h"
#include "errorof.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DataFileWin, NamesBeyondTheAnsiCodePageAreRead)
{
    TempDir folder;
    const std::string name = "Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/about.txt";
    folder.Write(name, "hello");
    EXPECT_EQ(ReadDataFile(name, 100), "hello");
    EXPECT_EQ(ReadDataFile("spiele\\\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC\\ABOUT.TXT", 100), "hello");
    EXPECT_EQ(DataFileSize(name), 5);
}

// A name that is not UTF-8 would reach the system altered, and one with a
// NUL cut short: either could name another file.
TEST(DataFileWin, NamesThatCannotReachTheSystemWholeAreNotRead)
{
    TempDir folder;
    folder.Write("game/ab\xEF\xBF\xBD" "out.txt", "another file");
    folder.Write("game/ab", "another file");
    const std::string withBadUtf8 = "game/ab\xFF" "out.txt";
    const std::string withNul = std::string("game/ab") + '\0' + "out.txt";
    EXPECT_EQ(ErrorOf([&] { ReadDataFile(withBadUtf8, 100); }),
              "Cannot open file \"" + withBadUtf8 + "\": No such file or directory");
    EXPECT_EQ(ErrorOf([&] { ReadDataFile(withNul, 100); }),
              "Cannot open file \"" + withNul + "\": No such file or directory");
    EXPECT_EQ(DataFileSize(withBadUtf8), -1);
    EXPECT_EQ(DataFileSize(withNul), -1);
}

// A device could block or never end.
TEST(DataFileWin, DevicesAreNotRead)
{
    EXPECT_EQ(ErrorOf([] { ReadDataFile("NUL", 100); }), "Cannot open file \"NUL\": Not a regular file");
    EXPECT_EQ(DataFileSize("NUL"), -1);
}

} // namespace
