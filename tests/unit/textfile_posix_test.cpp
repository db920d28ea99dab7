// What only a POSIX system has: special files that a collection could name.

#include "datafile.h"
#include "errorof.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DataFilePosix, RefusesSpecialFilesWithoutReadingThem)
{
    const TempDir folder;
    // A device never ends and a named pipe without a writer blocks for ever.
    ASSERT_EQ(::mkfifo(folder.Absolute("pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("/dev/zero", 1000); }), "Cannot open file \"/dev/zero\": Not a regular file");
    EXPECT_EQ(ErrorOf([] { ReadDataFile("pipe.txt", 1000); }), "Cannot open file \"pipe.txt\": Not a regular file");
    EXPECT_EQ(ErrorOf([] { ReadDataFile("PIPE.TXT", 1000); }), "Cannot open file \"PIPE.TXT\": Not a regular file");
    EXPECT_EQ(DataFileSize("pipe.txt"), -1);
    EXPECT_EQ(DataFileSize("/dev/zero"), -1);
}

TEST(DataFilePosix, SaysWhyAFileCannotBeOpened)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const TempDir folder;
    folder.Write("secret.txt", "x");
    ASSERT_EQ(::chmod(folder.Absolute("secret.txt").c_str(), 0), 0);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("Secret.txt", 1000); }), "Cannot open file \"Secret.txt\": Permission denied");
}

} // namespace
