// Each way a collection's file fails to read carries its kind, which the
// checker names its findings by: one table of broken files, read as the menu
// reads texts and pictures.
#include "badfiles.h"
#include "bmpfile.h"
#include "datafile.h"
#include "exception.h"
#include "memorylimit.h"
#include "picturechecks.h"
#include "picturefile.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// A PNG's signature and header chunk claiming width x height pixels, and a
// data chunk claiming more bytes than follow.
std::string PngHead(std::uint32_t width, std::uint32_t height)
{
    auto be32 = [](std::uint32_t value) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height)
           + std::string("\x08\x02\0\0\0", 5) + be32(0) + be32(1000) + "IDAT" + "short";
}

enum class Reader { Text, Picture };

struct KindCase {
    const char* what;
    Reader reader;
    std::function<void(const TempDir&)> make; // writes "./x/file" or leaves it out
    ErrorKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.what;
}

class ErrorKindTable : public ::testing::TestWithParam<KindCase> {
protected:
    TempDir folder;
};

TEST_P(ErrorKindTable, TellsWhyTheFileWasNotRead)
{
    const KindCase& c = GetParam();
    c.make(folder);
    std::optional<ErrorKind> kind;
    try {
        if (c.reader == Reader::Text) {
            ReadDataFile("./x/file", 1000);
        } else {
            const FileBytes bytes = ReadPictureFile("./x/file");
            CheckPictureFile("./x/file", bytes);
        }
    } catch (const Exception& error) {
        kind = error.Kind();
    }
    ASSERT_TRUE(kind.has_value()) << "the file was read";
    EXPECT_EQ(static_cast<int>(*kind), static_cast<int>(c.kind));
}

TEST(ErrorKind, RunningOutOfMemoryIsItsOwnKind)
{
    TempDir folder;
    folder.Write("x/file", std::string(5000, 'a'));
    const MemoryLimit limit(100);
    try {
        ReadDataFile("./x/file", 1 << 20);
        FAIL() << "the file was read";
    } catch (const Exception& error) {
        EXPECT_EQ(static_cast<int>(error.Kind()), static_cast<int>(ErrorKind::OutOfMemory));
    }
}

using F = const TempDir&;

INSTANTIATE_TEST_SUITE_P(
    Files, ErrorKindTable,
    ::testing::Values(
        KindCase{"missing", Reader::Text, [](F) {}, ErrorKind::Missing},
        KindCase{"folder_missing", Reader::Text, [](F f) { f.MakeFolder("y"); }, ErrorKind::Missing},
        KindCase{"a_file_where_a_folder_is_named", Reader::Text, [](F f) { f.Write("x", "a file"); },
                 ErrorKind::Missing},
        KindCase{"a_folder", Reader::Text, [](F f) { f.MakeFolder("x/file"); }, ErrorKind::NotAFile},
        KindCase{"too_large", Reader::Text, [](F f) { f.Write("x/file", std::string(1001, 'a')); },
                 ErrorKind::TooLarge},
        KindCase{"picture_missing", Reader::Picture, [](F) {}, ErrorKind::Missing},
        KindCase{"picture_file_too_large", Reader::Picture,
                 [](F f) { f.WriteSparse("x/file", MaxPictureFileBytes + 1); }, ErrorKind::TooLarge},
        KindCase{"not_a_picture", Reader::Picture, [](F f) { f.Write("x/file", GarbageBytes(300)); },
                 ErrorKind::NotAPicture},
        KindCase{"bmp_too_large", Reader::Picture, [](F f) { f.Write("x/file", BmpHeader(20000, 20000)); },
                 ErrorKind::TooLarge},
        KindCase{"bmp_truncated", Reader::Picture,
                 [](F f) {
                     std::string bmp = BmpFile(32, 32, 0x404040);
                     bmp.resize(bmp.size() - 10);
                     f.Write("x/file", bmp);
                 },
                 ErrorKind::TruncatedPicture},
        KindCase{"png_too_large", Reader::Picture, [](F f) { f.Write("x/file", PngHead(20000, 20000)); },
                 ErrorKind::TooLarge},
        KindCase{"png_truncated", Reader::Picture, [](F f) { f.Write("x/file", PngHead(32, 32)); },
                 ErrorKind::TruncatedPicture}),
    [](const ::testing::TestParamInfo<KindCase>& kindCase) { return std::string(kindCase.param.what); });

} // namespace
