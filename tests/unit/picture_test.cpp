// Loading pictures from files: whole pictures load; files that cannot give a
// whole picture are refused with an error naming the file, never shown with
// rows made up of whatever memory held.
#include "bmpfile.h"
#include "errorof.h"
#include "exception.h"
#include "logcapture.h"
#include "native.h"
#include "picture.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr unsigned kColour = 0x1e50dc;

// A 24-bit BMP of the fixtures' colour.
QByteArray Bmp(int width, int height)
{
    return MakeBmp(width, height, kColour);
}

QByteArray WithClaimedSize(const QByteArray& bmp, qint32 width, qint32 height)
{
    return QByteArray::fromStdString(WithClaimedBmpSize(bmp.toStdString(), width, height));
}

struct PictureCase {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* refusal; // nullptr: loads as a whole picture of kColour
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.what;
}

// The picture an image control would show for the file.
QImage LoadPicture(const std::string& path)
{
    TPicture picture;
    picture.LoadFromFile(path);
    return NativeImage(picture);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class LoadPictureTable : public ::testing::TestWithParam<PictureCase> {
protected:
    TempFolder folder;
};

TEST_P(LoadPictureTable, LoadsWholePicturesAndRefusesTheRest)
{
    const PictureCase& c = GetParam();
    folder.Write(QStringLiteral("shot.bmp"), c.bytes());
    if (!c.refusal) {
        const QImage image = LoadPicture("./shot.bmp");
        ASSERT_FALSE(image.isNull());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xffffff, kColour) << "pixel " << x << "," << y;
        }
        return;
    }
    try {
        LoadPicture("./shot.bmp");
        FAIL() << "loaded";
    } catch (const Exception& error) {
        EXPECT_TRUE(Contains(error.Message(), "\"./shot.bmp\"")) << error.Message();
        EXPECT_TRUE(Contains(error.Message(), c.refusal)) << error.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPictureTable,
    ::testing::Values(
        PictureCase{"a whole BMP", [] { return Bmp(320, 240); }, nullptr},
        PictureCase{"rows stored top down", [] { return WithClaimedSize(Bmp(5, 4), 5, -4); }, nullptr},
        // Qt's reader would leave the whole last row unread.
        PictureCase{"without the last row's padding", [] { return Bmp(5, 4).chopped(1); }, "truncated"},
        PictureCase{"cut inside the pixels", [] { return Bmp(320, 240).chopped(320 * 3 * 120); }, "truncated"},
        PictureCase{"cut inside the last row", [] { return Bmp(5, 4).chopped(2); }, "truncated"},
        PictureCase{"top down, cut", [] { return WithClaimedSize(Bmp(5, 4), 5, -4).chopped(16); }, "truncated"},
        PictureCase{"header claiming far more pixels than follow",
                    [] { return WithClaimedSize(Bmp(4, 4), 4000, 4000); }, "truncated"},
        PictureCase{"header claiming 30000 x 30000", [] { return WithClaimedSize(Bmp(4, 4), 30000, 30000); },
                    "too large (30000 × 30000 pixels)"},
        PictureCase{"header claiming the largest size a BMP can",
                    [] { return WithClaimedSize(Bmp(4, 4), INT_MAX, INT_MAX); },
                    "too large (2147483647 × 2147483647 pixels)"},
        PictureCase{"only the headers", [] { return Bmp(4, 4).left(54); }, "truncated"},
        PictureCase{"cut inside the headers", [] { return Bmp(4, 4).left(30); }, "Cannot load picture"},
        PictureCase{"text named .bmp", [] { return QByteArray("This is not a picture.\r\n"); }, "Cannot load picture"}));

// Qt reads GIF but does not write it: one pixel of palette colour 0.
QByteArray OnePixelGif()
{
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00" // 1 x 1, a palette of two
                              "\x1e\x50\xdc\x00\x00\x00"              // kColour, black
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"   // the image, 1 x 1 at 0,0
                              "\x02\x02\x44\x01\x00"                  // its pixel: clear, 0, end
                              ";";
    return QByteArray(gif, sizeof gif - 1);
}

// Screenshots come in whatever format their author had at hand: the content
// decides, not the name.
TEST(LoadPictureFormats, PngJpegAndGifLoadWhateverTheirName)
{
    TempFolder folder;
    const struct {
        const char* format;
        QByteArray bytes;
        QSize size;
    } cases[] = {{"PNG", MakePicture(32, 24, kColour, "PNG"), {32, 24}},
                 {"JPEG", MakePicture(32, 24, kColour, "JPEG"), {32, 24}},
                 {"GIF", OnePixelGif(), {1, 1}}};
    for (const auto& c : cases) {
        folder.Write(QStringLiteral("shot.bmp"), c.bytes);
        const QImage image = LoadPicture("./shot.bmp");
        ASSERT_EQ(image.size(), c.size) << c.format;
        // JPEG is lossy: near the colour is enough.
        const QColor centre = image.pixelColor(c.size.width() / 2, c.size.height() / 2);
        const QColor wanted = QColor::fromRgb(kColour);
        EXPECT_LE(std::abs(centre.red() - wanted.red()) + std::abs(centre.green() - wanted.green())
                      + std::abs(centre.blue() - wanted.blue()),
                  12)
            << c.format << ": " << centre.name().toStdString();
    }
}

// A picture that fails to load leaves the control's picture as it was, and
// pictures held in memory (the program's own) load as files do.
TEST(LoadPictureFailure, LeavesThePictureAsItWas)
{
    TempFolder folder;
    folder.Write(QStringLiteral("good.bmp"), Bmp(6, 5));
    folder.Write(QStringLiteral("cut.bmp"), Bmp(6, 5).chopped(2));
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.LoadFromFile("./good.bmp");
    ASSERT_EQ(changes, 1);
    EXPECT_THROW(picture.LoadFromFile("./cut.bmp"), Exception);
    EXPECT_THROW(picture.LoadFromFile("./missing.bmp"), Exception);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 5);

    const QByteArray png = MakePicture(7, 3, kColour, "PNG");
    TPicture fromData;
    fromData.LoadFromData(std::string_view(png.constData(), static_cast<size_t>(png.size())), "logo.png");
    EXPECT_EQ(fromData.Width(), 7);
    EXPECT_EQ(NativeImage(fromData).pixel(3, 1) & 0xffffff, kColour);
    try {
        fromData.LoadFromData("not a picture", "logo.png");
        FAIL() << "loaded";
    } catch (const Exception& error) {
        EXPECT_TRUE(Contains(error.Message(), "\"logo.png\"")) << error.Message();
    }
    EXPECT_EQ(fromData.Width(), 7);
}

// Controls that show the same picture from memory share one decoding of it.
TEST(PictureFromData, TheSameBytesAreDecodedOnceWhereverTheyAreShown)
{
    const auto view = [](const QByteArray& bytes) {
        return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
    };
    const QByteArray logo = MakePicture(9, 4, kColour, "PNG");
    QByteArray sameLogo = logo;
    sameLogo.detach(); // the same bytes elsewhere in memory
    const QByteArray other = MakePicture(9, 4, ~kColour & 0xffffff, "PNG");
    TPicture first;
    TPicture second;
    TPicture third;
    first.LoadFromData(view(logo), "logo");
    second.LoadFromData(view(sameLogo), "logo");
    third.LoadFromData(view(other), "other");
    EXPECT_EQ(&NativeImage(first), &NativeImage(second));
    EXPECT_NE(&NativeImage(first), &NativeImage(third));
    EXPECT_EQ(NativeImage(second).pixel(4, 2) & 0xffffff, kColour);
    EXPECT_EQ(NativeImage(third).pixel(4, 2) & 0xffffff, ~kColour & 0xffffff);
}

// A picture file read ahead serves the next load of that file only; any
// later load, and the load of a file that could not be read ahead, reads
// the file as it is then.
TEST(ReadPictureAhead, ServesTheNextLoadOfThatFileOnly)
{
    TempFolder folder;
    folder.Write(QStringLiteral("logo.bmp"), Bmp(6, 5));
    folder.Write(QStringLiteral("banner.bmp"), Bmp(3, 2));
    TPicture picture;

    ReadPictureAhead("./logo.bmp");
    picture.LoadFromFile("./logo.bmp");
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(NativeImage(picture).pixel(2, 2) & 0xffffff, kColour);
    folder.Write(QStringLiteral("logo.bmp"), Bmp(7, 5));
    picture.LoadFromFile("./logo.bmp");
    EXPECT_EQ(picture.Width(), 7);

    // Another file's load drops what was read ahead.
    ReadPictureAhead("./logo.bmp");
    picture.LoadFromFile("./banner.bmp");
    EXPECT_EQ(picture.Width(), 3);
    folder.Write(QStringLiteral("logo.bmp"), Bmp(8, 5));
    picture.LoadFromFile("./logo.bmp");
    EXPECT_EQ(picture.Width(), 8);

    // A file that could not be read ahead is read again by its load.
    ReadPictureAhead("./late.bmp");
    folder.Write(QStringLiteral("late.bmp"), Bmp(9, 5));
    picture.LoadFromFile("./late.bmp");
    EXPECT_EQ(picture.Width(), 9);
    folder.Write(QStringLiteral("cut.bmp"), Bmp(6, 5).chopped(2));
    for (const char* path : {"./cut.bmp", "./missing.bmp"}) {
        const std::string unread = ErrorOf([&] { LoadPicture(path); });
        ASSERT_FALSE(unread.empty()) << path;
        ReadPictureAhead(path);
        EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(path); }), unread) << path;
    }
    EXPECT_EQ(picture.Width(), 9);
}

// A picture from memory has its header checked when it is loaded and is
// decoded beside the caller. A body that then fails to decode shows nothing
// and says so in the log, once, with the picture's name, when first shown.
TEST(LoadPictureFromData, ABodyThatFailsToDecodeShowsNothingAndIsLogged)
{
    const QByteArray png = MakePicture(40, 30, kColour, "PNG");
    // A whole chunk of 64 bytes of nonsense in place of the pixels.
    QByteArray broken = png.left(png.indexOf("IDAT") - 4);
    broken += QByteArray("\0\0\0\x40IDAT", 8) + QByteArray(64 + 4, '\x5a');
    broken += png.mid(png.indexOf("IEND") - 4);
    LogCapture log(LogCategory::Ui);
    TPicture picture;
    picture.LoadFromData(std::string_view(broken.constData(), static_cast<size_t>(broken.size())), "backdrop");
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 30);
    EXPECT_TRUE(log.Lines().empty()) << "logged before it was shown";
    EXPECT_TRUE(NativeImage(picture).isNull());
    EXPECT_TRUE(NativeImage(picture).isNull());
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_TRUE(Contains(log.Text(), "\"backdrop\"")) << log.Text();

    picture.LoadFromData(std::string_view(png.constData(), static_cast<size_t>(png.size())), "logo");
    EXPECT_EQ(NativeImage(picture).pixel(39, 29) & 0xffffff, kColour);
    EXPECT_EQ(NativeImage(picture).size(), QSize(40, 30));
}

} // namespace
