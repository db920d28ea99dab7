// Pictures on Windows: BMP, PNG, JPEG and GIF decode through the system's
// imaging component to the pixels they hold; files that cannot give a whole
// picture are refused with an error naming the file, and the picture keeps
// what it showed.
#include "bmpfile.h"
#include "exception.h"
#include "native.h"
#include "picture.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The colour every fixture is painted in: red 30, green 80, blue 220.
constexpr std::uint32_t kColour = 0xFF1E50DC;

// A 24-bit BMP of the fixtures' colour.
std::string Bmp(int width, int height)
{
    return BmpFile(width, height, kColour & 0xFFFFFF);
}

template <std::size_t N>
std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// 3 x 2 pixels, written by an image editor.
const std::string kPng = Bytes(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08"
    "\x02\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x15\x49\x44\x41\x54\x08\xd7\x63\x94\x0b\xb8\xc3\xc0\xc0"
    "\xc0\xc0\xc0\xc0\xc4\x00\x03\x00\x16\xb2\x01\x4e\x5f\x50\xbd\xe4\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82");
const std::string kGif = Bytes(
    "\x47\x49\x46\x38\x39\x61\x03\x00\x02\x00\xf0\x00\x00\x1e\x50\xdc\x00\x00\x00\x21\xf9\x04\x00\x00\x00"
    "\x00\x00\x2c\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x02\x84\x5f\x00\x3b");
// 8 x 8 pixels.
const std::string kJpeg = Bytes(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43\x00"
    "\x02\x01\x01\x01\x01\x01\x02\x01\x01\x01\x02\x02\x02\x02\x02\x04\x03\x02\x02\x02\x02\x05\x04\x04\x03"
    "\x04\x06\x05\x06\x06\x06\x05\x06\x06\x06\x07\x09\x08\x06\x07\x09\x07\x06\x06\x08\x0b\x08\x09\x0a\x0a"
    "\x0a\x0a\x0a\x06\x08\x0b\x0c\x0b\x0a\x0c\x09\x0a\x0a\x0a\xff\xdb\x00\x43\x01\x02\x02\x02\x02\x02\x02"
    "\x05\x03\x03\x05\x0a\x07\x06\x07\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\xff\xc0\x00\x11\x08\x00\x08\x00\x08\x03\x01\x11\x00\x02\x11\x01\x03"
    "\x11\x01\xff\xc4\x00\x14\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\xff"
    "\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xc4\x00\x15"
    "\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\x09\xff\xc4\x00\x14\x11\x01"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11"
    "\x03\x11\x00\x3f\x00\x21\xa9\xc0\xde\xff\xd9");

// Whether two colours differ by at most tolerance in each channel.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance)
            return false;
    }
    return true;
}

struct FormatCase {
    const char* name; // also the file's name: the format is read from the content
    std::string bytes;
    int width;
    int height;
    int tolerance; // JPEG is lossy
};

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, LoadToThePixelsTheyHold)
{
    const FormatCase& c = GetParam();
    TempDir folder;
    folder.Write(c.name, c.bytes);

    TPicture fromFile;
    fromFile.LoadFromFile(c.name);
    TPicture fromData;
    fromData.LoadFromData(c.bytes, c.name);

    for (const TPicture* picture : {&fromFile, &fromData}) {
        ASSERT_FALSE(picture->Empty());
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_TRUE(Near(NativePixel(*picture, x, y), kColour, c.tolerance))
                    << std::hex << NativePixel(*picture, x, y) << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Win32, PictureFormats,
                         ::testing::Values(FormatCase{"shot.bmp", Bmp(5, 3), 5, 3, 0},
                                           FormatCase{"shot.png", kPng, 3, 2, 0},
                                           FormatCase{"shot.gif", kGif, 3, 2, 0},
                                           // A screenshot named .bmp that is a JPEG still shows.
                                           FormatCase{"jpeg.bmp", kJpeg, 8, 8, 8}),
                         [](const ::testing::TestParamInfo<FormatCase>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

struct RefusedCase {
    const char* what;
    std::string bytes;
};

class RefusedPictures : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPictures, RaiseAnErrorNamingTheFileAndKeepThePicture)
{
    TempDir folder;
    folder.Write("bad.bmp", GetParam().bytes);
    TPicture picture;
    picture.LoadFromData(kPng, "good");
    try {
        picture.LoadFromFile("bad.bmp");
        FAIL() << "loaded";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("\"bad.bmp\""), std::string::npos) << error.Message();
    }
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(NativePixel(picture, 0, 0), kColour);
}

std::string Truncated(std::string bytes, std::size_t cut)
{
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// The PNG with its header claiming width x height pixels (big-endian, at
// bytes 16 and 20).
std::string WithClaimedPngSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    for (int i = 0; i < 4; ++i) {
        png.at(16 + i) = static_cast<char>((width >> (8 * (3 - i))) & 0xFF);
        png.at(20 + i) = static_cast<char>((height >> (8 * (3 - i))) & 0xFF);
    }
    return png;
}

INSTANTIATE_TEST_SUITE_P(
    Win32, RefusedPictures,
    ::testing::Values(RefusedCase{"BmpMissingItsLastRow", Truncated(Bmp(5, 3), 16)},
                      RefusedCase{"BmpOfABillionPixels", WithClaimedBmpSize(Bmp(5, 3), 40000, 30000)},
                      RefusedCase{"PngOfABillionPixels", WithClaimedPngSize(kPng, 40000, 30000)},
                      RefusedCase{"TruncatedPng", Truncated(kPng, 30)},
                      RefusedCase{"Text", "not a picture at all\r\n"},
                      RefusedCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.what); });

// A 2 x 2 icon (ICO): a 32-bit DIB, its mask, one directory entry.
std::string Ico()
{
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    std::string image = le(40, 4) + le(2, 4) + le(4, 4) + le(1, 2) + le(32, 2) + le(0, 4) + le(16 + 8, 4)
                        + std::string(16, '\0');
    for (int i = 0; i < 4; ++i)
        image += le(0xFF000000u | (kColour & 0xFFFFFF), 4);
    image += std::string(8, '\0'); // the mask: two rows of four bytes
    return le(0, 2) + le(1, 2) + le(1, 2) + std::string("\x02\x02\x00\x00", 4) + le(1, 2) + le(32, 2)
           + le(static_cast<std::uint32_t>(image.size()), 4) + le(22, 4) + image;
}

// A 1 x 1 grey TIFF, uncompressed.
std::string Tiff()
{
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
        return le(tag, 2) + le(type, 2) + le(1, 4) + (type == 3 ? le(value, 2) + le(0, 2) : le(value, 4));
    };
    constexpr std::uint32_t Short = 3, Long = 4;
    const std::uint32_t pixelsAt = 8 + 2 + 9 * 12 + 4;
    return std::string("II*\0", 4) + le(8, 4) + le(9, 2) + entry(256, Short, 1) + entry(257, Short, 1)
           + entry(258, Short, 8) + entry(259, Short, 1) + entry(262, Short, 1) + entry(273, Long, pixelsAt)
           + entry(277, Short, 1) + entry(278, Short, 1) + entry(279, Long, 1) + le(0, 4) + "\x80";
}

// Whether the system's imaging component, asked with nothing ruled out,
// decodes bytes: what the menu would show if it let every codec try.
bool SystemDecodes(const std::string& bytes)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    UINT width = 0;
    UINT height = 0;
    const bool decoded =
        SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                                  static_cast<DWORD>(bytes.size())))
        && SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))
        && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) && width > 0;
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, decoder, stream, factory})
        if (object)
            object->Release();
    return decoded;
}

// Formats other than BMP, PNG, JPEG and GIF are refused by their signature
// before any decoder sees them, with Linux's error, even where the system
// has a codec for them (Windows and Wine decode icons and TIFF).
TEST(RefusedPictures, OtherFormatsAreRefusedAsOnLinuxThoughTheSystemDecodesThem)
{
    TempDir folder;
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"shot.ico", Ico()},
                                      std::pair<std::string, std::string>{"shot.tif", Tiff()}}) {
        EXPECT_TRUE(SystemDecodes(bytes)) << name << ": the system's codecs do not take it, the test shows nothing";
        folder.Write(name, bytes);
        TPicture picture;
        try {
            picture.LoadFromFile(name);
            FAIL() << name << " loaded";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Cannot load picture \"" + name + "\": Unsupported image format");
        }
        EXPECT_TRUE(picture.Empty());
    }
}

// A file that starts as one of the four formats goes to that format's own
// decoder only: a PNG signature on a GIF's body is not read as a GIF.
TEST(RefusedPictures, TheSignatureChoosesTheDecoder)
{
    TempDir folder;
    folder.Write("odd.png", std::string("\x89PNG\r\n\x1A\n", 8) + kGif);
    TPicture picture;
    try {
        picture.LoadFromFile("odd.png");
        FAIL() << "loaded";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("Cannot load picture \"odd.png\""), std::string::npos) << error.Message();
    }
}

TEST(RefusedPictures, AMissingFileNamesTheFile)
{
    TempDir folder;
    TPicture picture;
    try {
        picture.LoadFromFile("./menudata/none.bmp");
        FAIL() << "loaded";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("\"./menudata/none.bmp\""), std::string::npos) << error.Message();
    }
    EXPECT_TRUE(picture.Empty());
}

} // namespace
