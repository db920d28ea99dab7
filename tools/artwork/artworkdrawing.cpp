#include "artworkdrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ArtworkDrawing {

// The family the pictures are lettered in; fonts-liberation provides it, and
// Qt substitutes a sans-serif face where it is missing.
static const QString LetteringFamily = QStringLiteral("Liberation Sans");

QFont Lettering(int pixelSize, bool bold, qreal spacing)
{
    QFont font(LetteringFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The stylised "V" of the collection's emblem inside a diamond.
void DrawEmblem(QPainter& painter, QPointF centre, qreal half)
{
    QRadialGradient halo(centre, half * 1.9);
    halo.setColorAt(0.0, QColor(70, 150, 255, 110));
    halo.setColorAt(1.0, QColor(70, 150, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, half * 1.9, half * 1.9);

    const QPolygonF diamond({centre + QPointF(0, -half), centre + QPointF(half, 0),
                             centre + QPointF(0, half), centre + QPointF(-half, 0)});
    QLinearGradient face(centre + QPointF(-half, -half), centre + QPointF(half, half));
    face.setColorAt(0.0, QColor(0x7c, 0xd6, 0xff));
    face.setColorAt(0.5, QColor(0x2c, 0x7c, 0xf0));
    face.setColorAt(1.0, QColor(0x12, 0x2e, 0x96));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(0xd2, 0xee, 0xff), half / 26.0));
    painter.drawPolygon(diamond);

    QPainterPath vee;
    vee.moveTo(centre + QPointF(-half * 0.48, -half * 0.36));
    vee.lineTo(centre + QPointF(0, half * 0.5));
    vee.lineTo(centre + QPointF(half * 0.48, -half * 0.36));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x05, 0x10, 0x2a), half * 0.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(vee);
    painter.setPen(QPen(QColor(255, 255, 255, 90), half * 0.05, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(vee.translated(0, -half * 0.14));
}

namespace {

// Width of a line of text without the letter spacing after its last letter,
// so that spaced-out lettering centres truly.
qreal TextWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text) - font.letterSpacing();
}

// One pass of a box blur along a line of premultiplied pixels. Pixels beyond
// the ends count as transparent, so a glow fades out at the picture's edge.
void BlurLine(QRgb* first, int count, int stride, int radius, std::vector<QRgb>& copy)
{
    copy.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        copy[static_cast<std::size_t>(i)] = first[i * stride];
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int index, int sign) {
        if (index < 0 || index >= count)
            return;
        const QRgb pixel = copy[static_cast<std::size_t>(index)];
        sum[0] += sign * qAlpha(pixel);
        sum[1] += sign * qRed(pixel);
        sum[2] += sign * qGreen(pixel);
        sum[3] += sign * qBlue(pixel);
    };
    for (int i = -radius; i <= radius; ++i)
        add(i, +1);
    for (int i = 0; i < count; ++i) {
        first[i * stride] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
        add(i - radius, -1);
        add(i + radius + 1, +1);
    }
}

// A soft blur: three box passes each way come close to a Gaussian.
void Blur(QImage& image, int radius)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    std::vector<QRgb> copy;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            BlurLine(reinterpret_cast<QRgb*>(image.scanLine(y)), width, 1, radius, copy);
        auto* pixels = reinterpret_cast<QRgb*>(image.bits());
        const int stride = static_cast<int>(image.bytesPerLine() / 4);
        for (int x = 0; x < width; ++x)
            BlurLine(pixels + x, height, stride, radius, copy);
    }
}

// Draws a rectangle's outermost pixels, for a painter without antialiasing.
void Outline(QPainter& painter, const QRect& rect)
{
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

const QColor FrameBlue(0x3d, 0xa5, 0xff);
const QColor FrameGlow(0x2a, 0x84, 0xff);
const QColor FrameAccent(0xb8, 0xe6, 0xff);

// Bright brackets over a frame's corners, drawn on the frame line and one
// pixel outside it.
void CornerBrackets(QPainter& painter, const QRect& frame)
{
    constexpr int arm = 10;
    const int left = frame.left() - 1;
    const int top = frame.top() - 1;
    const int right = frame.right() + 1;
    const int bottom = frame.bottom() + 1;
    painter.fillRect(left, top, arm, 2, FrameAccent);
    painter.fillRect(left, top, 2, arm, FrameAccent);
    painter.fillRect(right - arm + 1, top, arm, 2, FrameAccent);
    painter.fillRect(right - 1, top, 2, arm, FrameAccent);
    painter.fillRect(left, bottom - 1, arm, 2, FrameAccent);
    painter.fillRect(left, bottom - arm + 1, 2, arm, FrameAccent);
    painter.fillRect(right - arm + 1, bottom - 1, arm, 2, FrameAccent);
    painter.fillRect(right - 1, bottom - arm + 1, 2, arm, FrameAccent);
}


// A thin horizontal rule that fades out at both ends.
void FadingRule(QPainter& painter, qreal left, qreal right, qreal y, const QColor& colour)
{
    QLinearGradient rule(left, y, right, y);
    QColor clear = colour;
    clear.setAlpha(0);
    rule.setColorAt(0.0, clear);
    rule.setColorAt(0.5, colour);
    rule.setColorAt(1.0, clear);
    painter.fillRect(QRectF(left, y, right - left, 1), rule);
}

} // namespace

std::array<QRect, 5> BackdropPanels()
{
    // Each frame lies six to eight pixels outside the controls it holds, so
    // that the line and its glow never run under a control.
    return {
        QRect(18, 26, 333, 252),  // screenshot, 320 x 240 at 24, 32
        QRect(18, 290, 333, 157), // description, 321 x 145 at 24, 296
        QRect(362, 2, 165, 261),  // heading at 368, 8 and game list, 153 x 225 at 368, 32
        QRect(362, 272, 165, 66), // banner, 150 x 52 at 370, 279
        QRect(362, 345, 165, 46), // the two detail lines at 376, 352 and 376, 368
    };
}

namespace {

// The glow around the panels' frames, blurred within a picture of the given
// size: the blur fades out at the picture's edges.
QImage PanelGlow(QSize size)
{
    QImage glow(size, QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter glowPainter(&glow);
        glowPainter.setPen(QPen(FrameGlow, 3));
        for (const QRect& panel : BackdropPanels())
            Outline(glowPainter, panel);
    }
    Blur(glow, 4);
    return glow;
}

} // namespace

QImage BackdropPicture(QSize size)
{
    const QSize drawn = size.expandedTo(BackdropDesignedSize);
    const QRect designed(QPoint(0, 0), BackdropDesignedSize);
    QImage image(drawn, QImage::Format_RGB32);
    QPainter painter(&image);

    // The field's shading is laid out on the designed area; beyond it the
    // field keeps the colours of its edges.
    QLinearGradient field(0, 0, 0, designed.height());
    field.setColorAt(0.0, QColor(0x10, 0x18, 0x2c));
    field.setColorAt(1.0, QColor(0x04, 0x06, 0x0d));
    painter.fillRect(image.rect(), field);

    QRadialGradient haze(QPointF(470, 150), 430);
    haze.setColorAt(0.0, QColor(40, 90, 190, 55));
    haze.setColorAt(1.0, QColor(40, 90, 190, 0));
    painter.fillRect(image.rect(), haze);

    // Faint scan lines give the field a little texture.
    for (int y = 1; y < image.height(); y += 3)
        painter.fillRect(0, y, image.width(), 1, QColor(0, 0, 0, 28));

    // The designed area keeps the glow as blurred within it, cut at its
    // edges; the continuation takes the glow blurred over the whole picture,
    // which goes on past the bottom of the description panel.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, PanelGlow(designed.size()));
    if (drawn != designed.size()) {
        painter.setClipRegion(QRegion(image.rect()).subtracted(designed));
        painter.drawImage(0, 0, PanelGlow(drawn));
        painter.setClipping(false);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const auto panels = BackdropPanels();
    for (const QRect& panel : panels) {
        painter.fillRect(panel.adjusted(1, 1, -1, -1), Qt::black);
        // A faint inner glow, two pixels deep, stays clear of the controls.
        painter.setPen(QColor(0x0e, 0x33, 0x6e));
        Outline(painter, panel.adjusted(1, 1, -1, -1));
        painter.setPen(QColor(0x06, 0x16, 0x33));
        Outline(painter, panel.adjusted(2, 2, -2, -2));
        painter.setPen(FrameBlue);
        Outline(painter, panel);
        CornerBrackets(painter, panel);
    }

    // A rule between the game list's heading and the list.
    const QRect& list = panels[2];
    painter.fillRect(list.left() + 4, 28, list.width() - 8, 1, QColor(0x1d, 0x55, 0x9c));
    return image;
}

QImage ProductLogo()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QRadialGradient field(QPointF(160, 95), 240);
    field.setColorAt(0.0, QColor(0x17, 0x2e, 0x5c));
    field.setColorAt(0.55, QColor(0x0a, 0x15, 0x32));
    field.setColorAt(1.0, QColor(0x02, 0x04, 0x0a));
    painter.fillRect(image.rect(), field);

    // Fine concentric rings behind the emblem.
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 6; ++ring) {
        const qreal radius = 58 + ring * 17;
        painter.setPen(QPen(QColor(90, 160, 255, 34 - ring * 5), 1));
        painter.drawEllipse(QPointF(160, 80), radius, radius);
    }

    DrawEmblem(painter, QPointF(160, 80), 42);

    const QFont nameFont = Lettering(40, true, 7);
    const QString name = QStringLiteral("VONTRA");
    QPainterPath nameShape;
    nameShape.addText(160 - TextWidth(nameFont, name) / 2, 176, nameFont, name);
    QLinearGradient nameFill(0, 146, 0, 178);
    nameFill.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    nameFill.setColorAt(1.0, QColor(0x8e, 0xc9, 0xff));
    painter.setPen(QPen(QColor(0, 0, 0, 140), 3));
    painter.drawPath(nameShape.translated(0, 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(nameFill);
    painter.drawPath(nameShape);

    FadingRule(painter, 40, 280, 190, QColor(0x6c, 0xb8, 0xff));

    const QFont subtitleFont = Lettering(13, false, 8);
    const QString subtitle = QStringLiteral("COLLECTION");
    painter.setFont(subtitleFont);
    painter.setPen(QColor(0x9c, 0xcf, 0xff));
    painter.drawText(QPointF(160 - TextWidth(subtitleFont, subtitle) / 2, 212), subtitle);
    return image;
}

QImage MakerLogo()
{
    QImage image(150, 52, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QLinearGradient field(0, 0, 150, 52);
    field.setColorAt(0.0, QColor(0x1a, 0x14, 0x0c));
    field.setColorAt(1.0, QColor(0x06, 0x05, 0x04));
    painter.fillRect(image.rect(), field);
    painter.setPen(QPen(QColor(0xd9, 0x9a, 0x3a), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, 149, 51));

    // The maker's mark: a quill feather in an amber ring.
    const QPointF mark(26, 26);
    painter.setPen(QPen(QColor(0xf0, 0xb4, 0x4c), 2));
    painter.drawEllipse(mark, 18, 18);
    QPainterPath feather;
    feather.moveTo(mark + QPointF(-9, 12));
    feather.cubicTo(mark + QPointF(-6, -2), mark + QPointF(2, -11), mark + QPointF(11, -13));
    feather.cubicTo(mark + QPointF(8, -3), mark + QPointF(1, 6), mark + QPointF(-9, 12));
    QLinearGradient featherFill(mark + QPointF(-9, 12), mark + QPointF(11, -13));
    featherFill.setColorAt(0.0, QColor(0xff, 0xe7, 0xb0));
    featherFill.setColorAt(1.0, QColor(0xe0, 0x8a, 0x2a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(featherFill);
    painter.drawPath(feather);
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x08), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(mark + QPointF(-10, 14), mark + QPointF(7, -8));

    painter.setFont(Lettering(17, true, 1));
    painter.setPen(QColor(0xff, 0xf4, 0xe0));
    painter.drawText(QPointF(52, 27), QStringLiteral("QUILLFEN"));
    painter.setFont(Lettering(9, false, 4));
    painter.setPen(QColor(0xf0, 0xb4, 0x4c));
    painter.drawText(QPointF(53, 41), QStringLiteral("STUDIO"));
    return image;
}

QImage PictureButton(const QString& text, int width, int height)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    painter.fillRect(image.rect(), Qt::black);
    QLinearGradient fill(0, 0, 0, image.height());
    fill.setColorAt(0.0, QColor(0x24, 0x4c, 0x88));
    fill.setColorAt(0.5, QColor(0x12, 0x2a, 0x52));
    fill.setColorAt(1.0, QColor(0x08, 0x14, 0x2a));
    painter.setBrush(fill);
    painter.setPen(QPen(FrameBlue, 1));
    painter.drawRoundedRect(face, 4, 4);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(4, 1.5), QPointF(image.width() - 4, 1.5));

    // The largest lettering that fits, on one line if it can, else wrapped.
    const QRectF area = face.adjusted(3, 2, -3, -2);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont font = Lettering(std::clamp(image.height() / 3, 6, 14), true);
    while (font.pixelSize() > 6) {
        const QFontMetricsF metrics(font);
        if (metrics.boundingRect(area, flags, text).width() <= area.width()
            && metrics.boundingRect(area, flags, text).height() <= area.height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(area.translated(1, 1), flags, text);
    painter.setPen(QColor(0xe8, 0xf5, 0xff));
    painter.drawText(area, flags, text);
    return image;
}

QImage WindowIconPicture(int size)
{
    // Drawn pixel by pixel in the sixteen classic colours: a blue diamond
    // with a white "V", the collection's emblem, lit from the upper left.
    const QRgb navy = qRgb(0x00, 0x00, 0x80);
    const QRgb blue = qRgb(0x00, 0x00, 0xff);
    const QRgb aqua = qRgb(0x00, 0xff, 0xff);
    const QRgb white = qRgb(0xff, 0xff, 0xff);

    // Designed at 32 pixels and at 16 (with thinner lines that stay
    // legible); the desktop's larger sizes are the 32-pixel design scaled.
    const bool large = size >= 32;
    const double scale = large ? size / 32.0 : 1.0;
    const double centre = (size - 1) / 2.0;
    const double outer = size / 2.0 - 0.5;
    const double border = (large ? 1.5 : 1.0) * scale;
    const double highlight = (large ? 2.0 : 1.0) * scale;
    const double inset = (large ? 6.0 : 3.0) * scale; // the V's arms start this far in from the sides
    const double top = (large ? 10.0 : 5.0) * scale;
    const double bottom = (large ? 22.5 : 11.0) * scale;
    const double stroke = (large ? 1.6 : 0.8) * scale;
    const double arm = (large ? 3.5 : 1.5) * scale;
    const QPointF veeLeft(inset + arm, top);
    const QPointF veeBottom(centre, bottom);
    const QPointF veeRight(size - 1 - inset - arm, top);

    auto distanceToSegment = [](QPointF p, QPointF a, QPointF b) {
        const QPointF ab = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF nearest = a + t * ab;
        return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
    };

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = std::abs(dx) + std::abs(dy);
            if (distance > outer)
                continue;
            QRgb colour = blue;
            if (distance > outer - border)
                colour = navy;
            else if (distance > outer - border - highlight && dx < 0 && dy < 0)
                colour = aqua;
            const QPointF p(x, y);
            if (colour != navy
                && std::min(distanceToSegment(p, veeLeft, veeBottom), distanceToSegment(p, veeBottom, veeRight)) <= stroke)
                colour = white;
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

std::vector<ProgramPicture> ProgramPictures()
{
    // The order in which the windows used to draw them at start (the main
    // window's, then the about box's maker logo), so that they stay as they were.
    return {
        {"Backdrop", BackdropPicture()},
        {"ProductLogo", ProductLogo()},
        {"InstallGameButton", PictureButton(QStringLiteral("INSTALL GAME"), 86, 37)},
        {"InstallDirectXButton", PictureButton(QStringLiteral("INSTALL DIRECTX"), 86, 38)},
        {"HelpButton", PictureButton(QStringLiteral("HELP"), 58, 37)},
        {"ExitButton", PictureButton(QStringLiteral("EXIT"), 58, 37)},
        {"AboutButton", PictureButton(QStringLiteral("ABOUT"), 50, 26)},
        {"MakerLogo", MakerLogo()},
        {"Icon32", WindowIconPicture(32)},
        {"Icon16", WindowIconPicture(16)},
    };
}

} // namespace ArtworkDrawing
