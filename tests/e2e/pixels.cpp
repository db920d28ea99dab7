#include "pixels.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

double Share(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    const QRect clipped = area & image.rect();
    if (clipped.isEmpty())
        return 0.0;
    qint64 hits = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            hits += test(image.pixel(x, y)) ? 1 : 0;
    return static_cast<double>(hits) / (static_cast<double>(clipped.width()) * clipped.height());
}

bool IsColour(QRgb pixel, unsigned rgb, int tolerance)
{
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(qRed(pixel), static_cast<int>((rgb >> 16) & 0xff))
        && near(qGreen(pixel), static_cast<int>((rgb >> 8) & 0xff))
        && near(qBlue(pixel), static_cast<int>(rgb & 0xff));
}

double ShareOfColour(const QImage& image, const QRect& area, unsigned rgb)
{
    return Share(image, area, [rgb](QRgb pixel) { return IsColour(pixel, rgb); });
}

bool IsLimeText(QRgb pixel)
{
    return qGreen(pixel) >= 128 && qRed(pixel) < qGreen(pixel) / 2 && qBlue(pixel) < qGreen(pixel) / 2;
}

bool ShowsButtonWhole(const QImage& shot, const QRect& button)
{
    if (!shot.rect().contains(button))
        return false;
    const auto shadow = [](QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 0xC8; };
    // The shadow is the outermost line or the one inside it; the corners,
    // which some styles round, are left out.
    const auto edgeShown = [&](const QRect& outer, const QRect& inner) {
        return std::max(Share(shot, outer, shadow), Share(shot, inner, shadow)) >= 0.8;
    };
    const QRect along = button.adjusted(4, 4, -4, -4);
    return edgeShown(QRect(along.left(), button.bottom(), along.width(), 1),
                     QRect(along.left(), button.bottom() - 1, along.width(), 1))
        && edgeShown(QRect(button.right(), along.top(), 1, along.height()),
                     QRect(button.right() - 1, along.top(), 1, along.height()));
}

} // namespace e2e
