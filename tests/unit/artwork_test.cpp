#include "artwork.h"

#include <QColor>
#include <QRect>

#include <gtest/gtest.h>

namespace {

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

TEST(Artwork, PicturesHaveTheirLayoutSizes)
{
    EXPECT_EQ(BackdropPicture().size(), QSize(635, 455));
    EXPECT_EQ(ProductLogo().size(), QSize(320, 240));
    EXPECT_EQ(MakerLogo().size(), QSize(150, 52));
    EXPECT_EQ(PictureButton(QStringLiteral("INSTALL DIRECTX"), 86, 38).size(), QSize(86, 38));
    EXPECT_EQ(PictureButton(QStringLiteral("ABOUT"), 50, 26).size(), QSize(50, 26));

    const QIcon icon = WindowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST(Artwork, BackdropIsBlackWhereTheControlsSitAndFramedInBlue)
{
    const QImage backdrop = BackdropPicture();
    const QRect controls[] = {
        QRect(24, 32, 320, 240),  // screenshot
        QRect(24, 296, 321, 145), // description
        QRect(368, 8, 64, 16),    // "Game List" heading
        QRect(368, 32, 153, 225), // game list
        QRect(370, 279, 150, 52), // banner
        QRect(376, 352, 112, 30), // the two detail lines and their values
    };
    for (const QRect& control : controls)
        EXPECT_TRUE(AllBlack(backdrop, control)) << control.x() << "," << control.y();

    for (const QRect& frame : BackdropPanels()) {
        const int midX = frame.center().x();
        const int midY = frame.center().y();
        EXPECT_TRUE(BlueIsh(backdrop.pixel(frame.left(), midY))) << frame.x() << "," << frame.y();
        EXPECT_TRUE(BlueIsh(backdrop.pixel(frame.right(), midY))) << frame.x() << "," << frame.y();
        EXPECT_TRUE(BlueIsh(backdrop.pixel(midX, frame.top()))) << frame.x() << "," << frame.y();
        EXPECT_TRUE(BlueIsh(backdrop.pixel(midX, frame.bottom()))) << frame.x() << "," << frame.y();
    }

    // The buttons lie on the backdrop, not on a panel.
    const QRect buttons[] = {QRect(534, 136, 94, 33), QRect(368, 408, 105, 33), QRect(480, 408, 73, 33),
                             QRect(560, 408, 57, 33), QRect(560, 16, 65, 25)};
    for (const QRect& button : buttons)
        for (const QRect& frame : BackdropPanels())
            EXPECT_FALSE(button.intersects(frame)) << button.x() << "," << button.y();
}

} // namespace
