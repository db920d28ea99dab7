#include "artwork.h"
#include "artworkdrawing.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

namespace Drawing = ArtworkDrawing;

// The program's pictures as the platform gets them: PNG files in memory.
QImage Decode(std::string_view png)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

// True when every pixel of the area is pure black.
bool AllBlack(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) != 0)
                return false;
    return true;
}

bool BlueIsh(QRgb pixel)
{
    return qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) >= qGreen(pixel);
}

bool SamePixels(const QImage& decoded, const QImage& drawn)
{
    return !decoded.isNull() && decoded.convertToFormat(drawn.format()) == drawn;
}

// The drawing, made once per process and before anything else draws text:
// Qt's text drawing depends slightly on what earlier drawing cached, and the
// artwork tool draws these the same way in a process of its own.
const QImage& Drawn(std::string_view name)
{
    static const std::vector<Drawing::ProgramPicture> pictures = Drawing::ProgramPictures();
    for (const Drawing::ProgramPicture& picture : pictures)
        if (name == picture.name)
            return picture.image;
    ADD_FAILURE() << "no picture " << name;
    static const QImage none;
    return none;
}

// Each embedded picture, the drawing it was made from and its layout size.
struct Embedded {
    const char* drawing;
    std::string_view png;
    QSize size;
};

std::vector<Embedded> EmbeddedPictures()
{
    const std::vector<std::string_view> icons = WindowIconPictures();
    return {
        {"Backdrop", BackdropPicture(), Drawing::BackdropSize},
        {"ProductLogo", ProductLogo(), QSize(320, 240)},
        {"MakerLogo", MakerLogo(), QSize(150, 52)},
        {"InstallGameButton", PictureButton(PictureButtonKind::InstallGame), QSize(86, 37)},
        {"InstallDirectXButton", PictureButton(PictureButtonKind::InstallDirectX), QSize(86, 38)},
        {"HelpButton", PictureButton(PictureButtonKind::Help), QSize(58, 37)},
        {"ExitButton", PictureButton(PictureButtonKind::Exit), QSize(58, 37)},
        {"AboutButton", PictureButton(PictureButtonKind::About), QSize(50, 26)},
        {"Icon32", icons.size() > 0 ? icons[0] : std::string_view(), QSize(32, 32)},
        {"Icon16", icons.size() > 1 ? icons[1] : std::string_view(), QSize(16, 16)},
    };
}

TEST(Artwork, PicturesHaveTheirLayoutSizes)
{
    EXPECT_EQ(WindowIconPictures().size(), 2u);
    for (const Embedded& picture : EmbeddedPictures()) {
        EXPECT_EQ(Drawn(picture.drawing).size(), picture.size) << picture.drawing;
        EXPECT_EQ(Decode(picture.png).size(), picture.size) << picture.drawing;
    }
}

// The program shows exactly what the drawing made: the PNG files lose
// nothing, and each view carries the picture it is named for.
TEST(Artwork, EmbeddedPicturesDecodeToTheDrawnPixels)
{
    for (const Embedded& picture : EmbeddedPictures()) {
        ASSERT_TRUE(picture.png.starts_with("\x89PNG\r\n\x1a\n")) << picture.drawing;
        EXPECT_TRUE(SamePixels(Decode(picture.png), Drawn(picture.drawing))) << picture.drawing;
    }
}

TEST(Artwork, BackdropIsBlackWhereTheControlsSitAndFramedInBlue)
{
    const QRect controls[] = {
        QRect(24, 32, 320, 240),  // screenshot
        QRect(24, 296, 321, 145), // description
        QRect(368, 8, 64, 16),    // "Game List" heading
        QRect(368, 32, 153, 225), // game list
        QRect(370, 279, 150, 52), // banner
        QRect(376, 352, 112, 30), // the two detail lines and their values
    };
    const struct {
        const char* name;
        QImage backdrop;
    } backdrops[] = {{"drawn", Drawn("Backdrop")}, {"embedded", Decode(BackdropPicture())}};

    for (const auto& [name, backdrop] : backdrops) {
        ASSERT_EQ(backdrop.size(), QSize(660, 500)) << name;
        for (const QRect& control : controls)
            EXPECT_TRUE(AllBlack(backdrop, control)) << name << " " << control.x() << "," << control.y();

        for (const QRect& frame : Drawing::BackdropPanels()) {
            const int midX = frame.center().x();
            const int midY = frame.center().y();
            EXPECT_TRUE(BlueIsh(backdrop.pixel(frame.left(), midY))) << name << " " << frame.x() << "," << frame.y();
            EXPECT_TRUE(BlueIsh(backdrop.pixel(frame.right(), midY))) << name << " " << frame.x() << "," << frame.y();
            EXPECT_TRUE(BlueIsh(backdrop.pixel(midX, frame.top()))) << name << " " << frame.x() << "," << frame.y();
            EXPECT_TRUE(BlueIsh(backdrop.pixel(midX, frame.bottom()))) << name << " " << frame.x() << "," << frame.y();
        }
    }

    // The buttons lie on the backdrop, not on a panel.
    const QRect buttons[] = {QRect(534, 136, 94, 33), QRect(368, 408, 105, 33), QRect(480, 408, 73, 33),
                             QRect(560, 408, 57, 33), QRect(560, 16, 65, 25)};
    for (const QRect& button : buttons)
        for (const QRect& frame : Drawing::BackdropPanels())
            EXPECT_FALSE(button.intersects(frame)) << button.x() << "," << button.y();
}

// The window was designed on the backdrop's top left 635 x 455 pixels: they
// stay exactly as designed, and the field goes on beyond them to the largest
// client area, seamless and with nothing on it.
TEST(Artwork, BackdropKeepsTheDesignedAreaAndContinuesTheFieldBeyondIt)
{
    const QImage& backdrop = Drawn("Backdrop");
    ASSERT_EQ(backdrop.size(), QSize(660, 500));
    const QRect designed(QPoint(0, 0), QSize(635, 455));
    const QImage designedDrawing = Drawing::BackdropPicture(Drawing::BackdropDesignedSize);
    ASSERT_EQ(designedDrawing.size(), designed.size());
    EXPECT_TRUE(backdrop.copy(designed) == designedDrawing) << "the designed area changed";

    auto dark = [](QRgb pixel) { return qRed(pixel) < 0x30 && qGreen(pixel) < 0x40 && qBlue(pixel) < 0x60; };
    // Whether b differs from a by no more than allowed in any channel.
    auto within = [](QRgb a, QRgb b, int allowed) {
        return std::abs(qRed(a) - qRed(b)) <= allowed && std::abs(qGreen(a) - qGreen(b)) <= allowed
            && std::abs(qBlue(a) - qBlue(b)) <= allowed;
    };
    auto change = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    // Beyond the designed area: the dark field only, no frame or panel.
    for (int y = 0; y < backdrop.height(); ++y)
        for (int x = y < designed.height() ? designed.width() : 0; x < backdrop.width(); ++x)
            ASSERT_TRUE(dark(backdrop.pixel(x, y))) << x << "," << y << " " << std::hex << backdrop.pixel(x, y);
    // No seam where the continuation meets the designed area. On the right
    // the field is smooth: neighbours across the edge match. Below, the glow
    // under the description panel fades fast: across the edge (from the last
    // row no scan line darkens, two rows up) the field changes no faster than
    // it did on the way there.
    for (int y = 0; y < designed.height(); ++y)
        EXPECT_TRUE(within(backdrop.pixel(designed.width() - 1, y), backdrop.pixel(designed.width(), y), 6))
            << "x edge, " << y;
    const int last = designed.height() - 2; // 453; the scan lines lie on rows 1, 4, 7, ...
    for (int x = 0; x < backdrop.width(); ++x) {
        const int rate = change(backdrop.pixel(x, last - 1), backdrop.pixel(x, last));
        EXPECT_TRUE(within(backdrop.pixel(x, last), backdrop.pixel(x, designed.height()), 3 + 2 * rate))
            << "y edge, " << x;
    }
}

// The icon keeps to the sixteen classic colours, with a transparent
// surround, after its trip through PNG too.
TEST(Artwork, IconIsInTheClassicColoursOnATransparentGround)
{
    const QRgb classic[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
                            0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    const std::vector<std::string_view> embedded = WindowIconPictures();
    ASSERT_EQ(embedded.size(), 2u);
    const struct {
        const char* name;
        QImage icon;
    } icons[] = {{"drawn 32", Drawn("Icon32")},
                 {"drawn 16", Drawn("Icon16")},
                 {"embedded 32", Decode(embedded[0])},
                 {"embedded 16", Decode(embedded[1])}};

    for (const auto& [name, icon] : icons) {
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_TRUE(icon.hasAlphaChannel()) << name;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << name; // the diamond leaves the corners clear
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ++opaque;
                EXPECT_EQ(qAlpha(pixel), 255) << name << " " << x << "," << y;
                EXPECT_TRUE(std::ranges::find(classic, pixel & 0xffffffu) != std::end(classic))
                    << name << " " << x << "," << y << " " << std::hex << pixel;
            }
        }
        EXPECT_GT(opaque, icon.width() * icon.height() / 3) << name;
    }
}

} // namespace
