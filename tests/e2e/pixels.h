#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>

namespace e2e {

// Share (0 to 1) of the pixels of area, clipped to the image, for which test holds.
double Share(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);

// Whether a pixel is the colour 0xRRGGBB, give or take a little per channel.
bool IsColour(QRgb pixel, unsigned rgb, int tolerance = 6);
// Share of area that shows the colour 0xRRGGBB.
double ShareOfColour(const QImage& image, const QRect& area, unsigned rgb);

// The menu's lime text on black: mostly green, little red or blue.
bool IsLimeText(QRgb pixel);

// Whether a screenshot of a box's client area shows the button at its place
// whole: the button lies inside, and the shadow of its frame (darker than
// any face or the box's background) runs along its bottom and right edges.
bool ShowsButtonWhole(const QImage& shot, const QRect& button);

} // namespace e2e
