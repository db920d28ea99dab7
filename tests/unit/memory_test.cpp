// Allocation failures while a file is read: the file's error, an Exception
// naming it, never a crash; a reader sets aside no more than the file's
// announced size, and a picture's header is judged before its body is read.
// The failure is made through the seam SetFileMemoryLimitForTesting.
#include "bmpfile.h"
#include "datafile.h"
#include "errorof.h"
#include "exception.h"
#include "inifile.h"
#include "logcapture.h"
#include "memorylimit.h"
#include "picturechecks.h"
#include "stringlist.h"
#include "tempdir.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

void CheckHead(const std::string& path, std::string_view head, std::int64_t size)
{
    CheckPictureHead(path, head, size);
}

class MemoryFailureTest : public ::testing::Test {
protected:
    TempDir folder;
};

TEST_F(MemoryFailureTest, AFileThatDoesNotFitIsItsOwnErrorNamingIt)
{
    folder.Write("games/x/about.txt", std::string(5000, 'a'));
    const MemoryLimit limit(4999);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("./games/x/about.txt", 1 << 20); }),
              "Cannot read file \"./games/x/about.txt\": not enough memory");
    EXPECT_EQ(ErrorOf([] { ReadTextFileLines("./games/x/about.txt"); }),
              "Cannot read file \"./games/x/about.txt\": not enough memory");

    // The lines stay as they were, as for any file that cannot be read.
    TStringList lines({"layout line"});
    EXPECT_THROW(lines.LoadFromFile("./games/x/about.txt"), Exception);
    EXPECT_EQ(lines.Lines(), Lines{"layout line"});

    // Exactly the announced size is set aside: one byte less fails, the
    // size itself does not.
    SetFileMemoryLimitForTesting(5000);
    EXPECT_EQ(ReadDataFile("./games/x/about.txt", 1 << 20).size(), 5000u);
}

TEST_F(MemoryFailureTest, AnIniFileThatDoesNotFitReadsAsEmptyAndTheLogNamesIt)
{
    folder.Write("menudata/gamelistdb.ini", "[A]\nsize=1\n[B]\nsize=2\n");
    TStringList sections({"old"});
    const TIniFile ini("./menudata/gamelistdb.ini");
    {
        const MemoryLimit limit(10);
        LogCapture log(LogCategory::Catalogue);
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Lines(), Lines{});
        EXPECT_NE(log.Text().find("Cannot read file \"./menudata/gamelistdb.ini\": not enough memory"),
                  std::string::npos)
            << log.Text();
        ini.ReadSectionValues("B", sections);
        EXPECT_EQ(sections.Lines(), Lines{});
    }
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Lines(), (Lines{"A", "B"}));
}

TEST_F(MemoryFailureTest, AnAllocationFailureWhileTakingAFileApartIsThatFilesError)
{
    EXPECT_EQ(ErrorOf([] { ReadingFile("./games/x/huge.ini", []() -> int { throw std::bad_alloc(); }); }),
              "Cannot read file \"./games/x/huge.ini\": not enough memory");
    EXPECT_EQ(ReadingFile("any", [] { return 7; }), 7);
    // Other errors pass unchanged.
    EXPECT_EQ(ErrorOf([] { ReadingFile("any", []() -> int { throw Exception("its own"); }); }), "its own");
}

TEST_F(MemoryFailureTest, APicturesHeaderIsJudgedBeforeItsBodyIsRead)
{
    // 100 MB announced: its body never gets memory, as the header refuses it.
    folder.Write("huge.bmp", BmpHeader(20000, 20000));
    std::filesystem::resize_file(Utf8Path(folder.Absolute("huge.bmp")), 100'000'000);
    const MemoryLimit limit(DataFileHeadBytes);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("huge.bmp", MaxPictureFileBytes, [](auto head, auto size) {
                  CheckHead("huge.bmp", head, size);
              }); }),
              "Cannot load picture \"huge.bmp\": it is too large (20000 \xC3\x97 20000 pixels)");

    // A header that describes more bytes than the file has.
    folder.Write("short.bmp", BmpHeader(1000, 1000));
    std::filesystem::resize_file(Utf8Path(folder.Absolute("short.bmp")), 200'000);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("short.bmp", MaxPictureFileBytes, [](auto head, auto size) {
                  CheckHead("short.bmp", head, size);
              }); }),
              "Cannot load picture \"short.bmp\": the file is truncated (200000 bytes; its header describes "
              "3000054)");

    // A sound header, and then not enough memory for the body: the file's error.
    folder.Write("fine.bmp", BmpHeader(300, 300));
    std::filesystem::resize_file(Utf8Path(folder.Absolute("fine.bmp")), 54 + 300 * 900);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("fine.bmp", MaxPictureFileBytes, [](auto head, auto size) {
                  CheckHead("fine.bmp", head, size);
              }); }),
              "Cannot read file \"fine.bmp\": not enough memory");
    SetFileMemoryLimitForTesting(-1);
    EXPECT_EQ(ReadDataFile("fine.bmp", MaxPictureFileBytes, [](auto head, auto size) {
                  CheckHead("fine.bmp", head, size);
              }).size(),
              54u + 300 * 900);
}

TEST(PictureHead, GivesTheSizeOfPngGifAndJpegHeaders)
{
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string png = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + be32(30000) + be32(30000);
    EXPECT_EQ(ErrorOf([&] { CheckPictureHead("a.png", png, 1000); }),
              "Cannot load picture \"a.png\": it is too large (30000 \xC3\x97 30000 pixels)");
    const std::string gif = std::string("GIF89a") + "\x30\x75\x30\x75" + std::string(3, '\0');
    EXPECT_EQ(ErrorOf([&] { CheckPictureHead("a.gif", gif, 1000); }),
              "Cannot load picture \"a.gif\": it is too large (30000 \xC3\x97 30000 pixels)");
    // An APP0 segment, then the frame header (SOF0): height, then width.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\0\x04" "ab\xFF\xC0\0\x11\x08\x75\x30\x75\x30", 17);
    EXPECT_EQ(ErrorOf([&] { CheckPictureHead("a.jpg", jpeg, 1000); }),
              "Cannot load picture \"a.jpg\": it is too large (30000 \xC3\x97 30000 pixels)");
    // Sizes that fit pass; so does a head that tells nothing.
    const std::string smallPng = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + be32(320) + be32(240);
    EXPECT_EQ(ErrorOf([&] { CheckPictureHead("b.png", smallPng, 1000); }), "(no error)");
    EXPECT_EQ(ErrorOf([&] { CheckPictureHead("c.txt", "hello", 5); }), "(no error)");
}

} // namespace
