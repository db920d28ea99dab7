/*
 * Unit tests for the checks a picture passes before it is decoded. They cover reading a BMP
 * header's size and the bytes a whole file needs, refusing truncated or oversized BMPs and PNGs
 * whose chunks run past the end, telling the four accepted formats apart by their signatures, and
 * a pixel limit that must hold without overflow. ErrorOf turns each check's outcome into text:
 * either the thrown message or "(no error)". CheckPictureFile runs beside the format-specific
 * checks so that its verdict can be compared with theirs.
 */
#include "bmpfile.h"
#include "errorof.h"
#include "exception.h"
#include "picturechecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ReadBmpLayout, ReadsSizeAndTheBytesAWholeFileHas)
{
    // 3 pixels of 24 bits: 9 bytes, padded to 12 a row.
    const BmpLayout layout = ReadBmpLayout(BmpHeader(3, 2, 24));
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 2);
    // The 54 header bytes come before the pixel rows, and two padded rows bring the whole file to
    // 78.
    EXPECT_EQ(layout.bytesNeeded, 54 + 2 * 12);

    // A negative height, for rows stored top-down, still gives a positive height and the same byte
    // count.
    const BmpLayout topDown = ReadBmpLayout(BmpHeader(3, -2, 24));
    EXPECT_EQ(topDown.height, 2);
    EXPECT_EQ(topDown.bytesNeeded, 54 + 2 * 12);

    EXPECT_EQ(ReadBmpLayout(BmpHeader(8, 8, 8, 1)).bytesNeeded, 0); // RLE: not known
    // Valid stays true for a compressed picture, so a zero bytesNeeded means there is no size to
    // hold the file to, not that the header is bad.
    EXPECT_TRUE(ReadBmpLayout(BmpHeader(8, 8, 8, 1)).Valid());

    // These layouts are invalid: another format's signature, zero width, zero bits per pixel, and
    // a header cut to 30 bytes.
    EXPECT_FALSE(ReadBmpLayout("GIF89a").Valid());
    EXPECT_FALSE(ReadBmpLayout(BmpHeader(0, 8, 24)).Valid());
    EXPECT_FALSE(ReadBmpLayout(BmpHeader(8, 8, 0)).Valid());
    EXPECT_FALSE(ReadBmpLayout(BmpHeader(8, 8, 24).substr(0, 30)).Valid());
}

TEST(CheckBmpFile, RefusesATruncatedOrHugePicture)
{
    const std::string whole = BmpHeader(3, 2, 24) + std::string(24, '\x7F');
    // The 78 bytes the header describes are all present.
    EXPECT_EQ(ErrorOf([&] { CheckBmpFile("a.bmp", whole); }), "(no error)");
    // Cutting the file to 70 of its 78 bytes gives an error that names the path as given,
    // backslashes included, and both sizes.
    EXPECT_EQ(ErrorOf([&] { CheckBmpFile("games\\x\\shot.bmp", whole.substr(0, 70)); }),
              "Cannot load picture \"games\\x\\shot.bmp\": the file is truncated (70 bytes; its header describes 78)");
    // A header alone describing 100000 by 100000 pixels lacks its pixels too, yet the size error
    // is the one reported.
    EXPECT_EQ(ErrorOf([&] { CheckBmpFile("big.bmp", BmpHeader(100000, 100000, 24)); }),
              "Cannot load picture \"big.bmp\": it is too large (100000 \xC3\x97 100000 pixels)");
    // Bytes that are not a BMP pass this check untouched.
    EXPECT_EQ(ErrorOf([&] { CheckBmpFile("other.png", "\x89PNG\r\n"); }), "(no error)");
}

// A PNG chunk: its length (big-endian), its type, its data and a checksum,
// which the check does not look at. claimed stands in for a lying length.
std::string PngChunk(const std::string& type, const std::string& data, std::int64_t claimed = -1)
{
    // A negative claimed value, the default, uses the data's real length; 0xFFFFFFFF still fits
    // the 32-bit field.
    const auto length = static_cast<std::uint32_t>(claimed >= 0 ? claimed : static_cast<std::int64_t>(data.size()));
    std::string bytes;
    // Writes the length with its most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((length >> shift) & 0xFF);
    return bytes + type + data + std::string(4, '\0');
}

TEST(CheckPngFile, RefusesAChunkThatGoesPastTheFilesEnd)
{
    const std::string signature("\x89PNG\r\n\x1A\n", 8);
    // The 8-byte signature plus the IHDR chunk (4 + 4 + 13 + 4 = 25) make head 33 bytes, so the
    // next chunk starts at byte 33, as each error below says.
    const std::string head = signature + PngChunk("IHDR", std::string(13, '\x01'));
    const std::string whole = head + PngChunk("IDAT", "pixels") + PngChunk("IEND", "");
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // Sizes traced: a tEXt chunk holding "a=b" takes 15 bytes, so head plus it is 48, and a
    // 12-byte IEND makes 60; whole is 33 + 18 + 12 = 63, and cutting it to 50 leaves the IDAT
    // chunk at byte 33 claiming 6 bytes it only partly has.
    const Case cases[] = {
        {"whole", whole, "(no error)"},
        {"bytes after IEND are not looked at", whole + "\xFF\xFF\xFF\xFF tail", "(no error)"},
        {"not a PNG", "GIF89a", "(no error)"},
        {"a text chunk claiming 2 GB", head + PngChunk("tEXt", "a=b", 2097152037) + PngChunk("IEND", ""),
         "Cannot load picture \"p.png\": the file is truncated (60 bytes; a chunk at byte 33 claims 2097152037)"},
        {"the largest length a chunk can claim", head + PngChunk("tEXt", "a=b", 0xFFFFFFFF),
         "Cannot load picture \"p.png\": the file is truncated (48 bytes; a chunk at byte 33 claims 4294967295)"},
        {"cut in the pixels", whole.substr(0, 50),
         "Cannot load picture \"p.png\": the file is truncated (50 bytes; a chunk at byte 33 claims 6)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { CheckPngFile("p.png", c.bytes); }), c.error) << c.what;
        // CheckPictureFile must give exactly the PNG check's result for each case.
        EXPECT_EQ(ErrorOf([&] { CheckPictureFile("p.png", c.bytes); }), c.error) << c.what;
    }
}

// The four formats the menu reads, by their signatures; everything else,
// whatever decoder a system has for it, is refused with the error Qt's
// image reader gives for a format it does not know.
TEST(CheckPictureFormat, TakesBmpPngJpegAndGifOnly)
{
    struct Case {
        const char* what;
        std::string bytes;
        PictureFormat format;
    };
    // Both GIF versions count but a third version string does not; a PNG signature must be
    // complete, and a JPEG start needs its marker.
    const Case cases[] = {
        {"BMP", BmpHeader(3, 2, 24), PictureFormat::Bmp},
        {"PNG", std::string("\x89PNG\r\n\x1A\n", 8) + "....", PictureFormat::Png},
        {"JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF", PictureFormat::Jpeg},
        {"GIF 87a", "GIF87a....", PictureFormat::Gif},
        {"GIF 89a", "GIF89a....", PictureFormat::Gif},
        {"empty", "", PictureFormat::Unknown},
        {"text", "This is not a picture.\r\n", PictureFormat::Unknown},
        {"PNG signature cut short", "\x89PNG\r\n", PictureFormat::Unknown},
        {"JPEG start without a marker", "\xFF\xD8\x00\x00", PictureFormat::Unknown},
        {"GIF of no known version", "GIF88a....", PictureFormat::Unknown},
        {"icon", std::string("\0\0\1\0\1\0", 6), PictureFormat::Unknown},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8), PictureFormat::Unknown},
        {"TIFF, big-endian", std::string("MM\0*\0\0\0\x08", 8), PictureFormat::Unknown},
        {"JPEG XR", std::string("II\xBC\x01", 4), PictureFormat::Unknown},
        {"DirectDraw surface", "DDS |....", PictureFormat::Unknown},
        {"HEIF", std::string("\0\0\0\x18" "ftypheic", 12), PictureFormat::Unknown},
        {"WebP", "RIFF\x10\0\0\0WEBPVP8 ", PictureFormat::Unknown},
        {"PPM", "P6\n3 2\n255\n", PictureFormat::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectPictureFormat(c.bytes), c.format) << c.what;
        const std::string expected = c.format == PictureFormat::Unknown
                                         ? "Cannot load picture \"p\": Unsupported image format"
                                         : "(no error)";
        EXPECT_EQ(ErrorOf([&] { CheckPictureFormat("p", c.bytes); }), expected) << c.what;
        if (c.format == PictureFormat::Unknown) {
            // Only refused bytes go through CheckPictureFile, since the known-format samples here
            // are headers or signatures alone, which a whole-file check could refuse for another
            // reason.
            EXPECT_EQ(ErrorOf([&] { CheckPictureFile("p", c.bytes); }), expected) << c.what;
        }
    }
}

TEST(CheckPictureSize, AllowsUpToTheLimitWithoutOverflow)
{
    // At 4 bytes a pixel, a picture 4096 wide may be as tall as MaxPictureBytes allows, and one
    // row more is refused.
    EXPECT_NO_THROW(CheckPictureSize("p", 4096, MaxPictureBytes / 4 / 4096));
    EXPECT_THROW(CheckPictureSize("p", 4096, MaxPictureBytes / 4 / 4096 + 1), Exception);
    // The pixel count of these sides overflows 64 bits; the check must refuse it rather than
    // compare a wrapped product.
    EXPECT_THROW(CheckPictureSize("p", INT64_MAX / 2, INT64_MAX / 2), Exception);
}

} // namespace
