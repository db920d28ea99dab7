// Draws the demo collection's pictures and synthesises its sounds into the
// folder named by the first argument, under the names the other arguments
// give. A build tool: the menu never runs it.
//
// Pictures are written as 24-bit Windows bitmaps, sounds as 16-bit PCM wave
// files, both by hand so that the exact format does not depend on Qt's
// writers. Everything is deterministic: the same files on every run.

#include "artworkdrawing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

using ArtworkDrawing::DrawEmblem;
using ArtworkDrawing::Lettering;

// ---------------------------------------------------------------- files

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void AppendLittleEndian(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw Failure(QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()).toStdString());
}

// A bottom-up 24-bit bitmap with a BITMAPINFOHEADER, rows padded to four bytes.
void WriteBmp(const QString& path, const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(rowSize * height);

    QByteArray bytes;
    bytes.append("BM");
    AppendLittleEndian(bytes, 14 + 40 + pixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 14 + 40, 4);
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2);  // planes
    AppendLittleEndian(bytes, 24, 2); // bits per pixel
    AppendLittleEndian(bytes, 0, 4);  // no compression
    AppendLittleEndian(bytes, pixelBytes, 4);
    AppendLittleEndian(bytes, 3780, 4); // 96 dots per inch
    AppendLittleEndian(bytes, 3780, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bytes.append(static_cast<char>(qBlue(line[x])));
            bytes.append(static_cast<char>(qGreen(line[x])));
            bytes.append(static_cast<char>(qRed(line[x])));
        }
        bytes.append(rowSize - width * 3, '\0');
    }
    WriteFile(path, bytes);
}

constexpr int SampleRate = 44100;

// A mono 16-bit PCM wave file; samples in -1..1.
void WriteWav(const QString& path, const std::vector<double>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray bytes;
    bytes.append("RIFF");
    AppendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes.append("WAVE");
    bytes.append("fmt ");
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2); // PCM
    AppendLittleEndian(bytes, 1, 2); // mono
    AppendLittleEndian(bytes, SampleRate, 4);
    AppendLittleEndian(bytes, SampleRate * 2, 4);
    AppendLittleEndian(bytes, 2, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes.append("data");
    AppendLittleEndian(bytes, dataBytes, 4);
    for (double sample : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
        AppendLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    WriteFile(path, bytes);
}

// ---------------------------------------------------------------- sounds

constexpr double Pi = std::numbers::pi;

std::vector<double> Silence(double seconds)
{
    return std::vector<double>(static_cast<std::size_t>(seconds * SampleRate), 0.0);
}

// Scales to the given peak and softens the first and last milliseconds so
// that the sound starts and ends without a click.
void Finish(std::vector<double>& samples, double peak)
{
    double loudest = 0;
    for (double s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (double& s : samples)
            s *= peak / loudest;
    const std::size_t edge = std::min<std::size_t>(SampleRate / 500, samples.size() / 2);
    for (std::size_t i = 0; i < edge; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(edge);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

double Smoothstep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// A warm chord that swells in and fades away: A major with an added ninth,
// each voice a slightly detuned pair for a gentle chorus.
std::vector<double> IntroSwell()
{
    const double length = 2.6;
    auto samples = Silence(length);
    const double voices[] = {110.00, 220.00, 277.18, 329.63, 415.30, 493.88};
    for (std::size_t v = 0; v < std::size(voices); ++v) {
        const double start = 0.09 * static_cast<double>(v);
        const double level = v == 0 ? 0.8 : 1.0 / (1.0 + 0.15 * static_cast<double>(v));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            if (t < start)
                continue;
            const double local = t - start;
            const double swell = Smoothstep(local / 1.3) * (1.0 - Smoothstep((t - 1.6) / 1.0));
            double tone = 0;
            for (double detune : {0.997, 1.003}) {
                const double f = voices[v] * detune;
                tone += std::sin(2 * Pi * f * local) + 0.25 * std::sin(4 * Pi * f * local);
            }
            samples[i] += level * swell * tone;
        }
    }
    // A faint bell on top, as the chord reaches its height.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate - 1.0;
        if (t > 0)
            samples[i] += 0.6 * std::exp(-t * 2.5) * std::sin(2 * Pi * 1318.5 * t);
    }
    Finish(samples, 0.6);
    return samples;
}

// Four bell-like notes rising through a C major chord.
std::vector<double> RisingArpeggio()
{
    auto samples = Silence(0.6);
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        const double start = 0.1 * static_cast<double>(n);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate - start;
            if (t < 0)
                continue;
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.12);
            samples[i] += envelope * (std::sin(2 * Pi * notes[n] * t) + 0.3 * std::sin(4 * Pi * notes[n] * t));
        }
    }
    Finish(samples, 0.55);
    return samples;
}

// A short blip falling from 1800 to 900 Hz.
std::vector<double> ClickBlip()
{
    auto samples = Silence(0.08);
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double frequency = 900.0 + 900.0 * std::exp(-t / 0.015);
        phase += 2 * Pi * frequency / SampleRate;
        samples[i] = std::min(1.0, t / 0.002) * std::exp(-t / 0.02) * std::sin(phase);
    }
    Finish(samples, 0.5);
    return samples;
}

// ---------------------------------------------------------------- pictures

// A small fixed pseudo-random sequence, for scattering stars and snow the
// same way on every run.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    double Next() // 0..1
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967296.0;
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};


void CentredText(QPainter& painter, const QFont& font, qreal centreX, qreal baseline, const QString& text)
{
    const qreal width = QFontMetricsF(font).horizontalAdvance(text) - font.letterSpacing();
    painter.setFont(font);
    painter.drawText(QPointF(centreX - width / 2, baseline), text);
}

// A game's heads-up text, white with a dark shadow.
void Hud(QPainter& painter, QPointF at, const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    const QFont font = Lettering(11, true, 1);
    qreal x = at.x();
    if (align == Qt::AlignRight)
        x -= QFontMetricsF(font).horizontalAdvance(text);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 180));
    painter.drawText(QPointF(x + 1, at.y() + 1), text);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x, at.y()), text);
}

void Glow(QPainter& painter, QPointF centre, qreal radius, QColor colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, colour);
    colour.setAlpha(0);
    glow.setColorAt(1.0, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}


QImage SplashLogo()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRadialGradient field(QPointF(320, 190), 460);
    field.setColorAt(0.0, QColor(0x1a, 0x34, 0x68));
    field.setColorAt(0.5, QColor(0x0a, 0x15, 0x33));
    field.setColorAt(1.0, QColor(0x01, 0x02, 0x06));
    painter.fillRect(image.rect(), field);

    Scatter scatter(20240607);
    for (int i = 0; i < 140; ++i) {
        const QPointF at(scatter.Between(0, 640), scatter.Between(0, 480));
        const int alpha = static_cast<int>(scatter.Between(40, 200));
        painter.fillRect(QRectF(at, QSizeF(1.2, 1.2)), QColor(200, 225, 255, alpha));
    }
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 8; ++ring) {
        const qreal radius = 110 + ring * 30;
        painter.setPen(QPen(QColor(90, 160, 255, 40 - ring * 4), 1));
        painter.drawEllipse(QPointF(320, 170), radius, radius);
    }
    DrawEmblem(painter, QPointF(320, 170), 84);

    const QFont nameFont = Lettering(88, true, 14);
    const QString name = QStringLiteral("VONTRA");
    QPainterPath shape;
    shape.addText(320 - (QFontMetricsF(nameFont).horizontalAdvance(name) - 14) / 2, 350, nameFont, name);
    QLinearGradient fill(0, 284, 0, 352);
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, QColor(0x8e, 0xc9, 0xff));
    painter.setPen(QPen(QColor(0, 0, 0, 150), 5));
    painter.drawPath(shape.translated(0, 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);

    QLinearGradient rule(70, 0, 570, 0);
    rule.setColorAt(0.0, QColor(0x6c, 0xb8, 0xff, 0));
    rule.setColorAt(0.5, QColor(0x6c, 0xb8, 0xff));
    rule.setColorAt(1.0, QColor(0x6c, 0xb8, 0xff, 0));
    painter.fillRect(QRectF(70, 374, 500, 1.5), rule);
    painter.setPen(QColor(0x9c, 0xcf, 0xff));
    CentredText(painter, Lettering(28, false, 16), 320, 418, QStringLiteral("COLLECTION"));
    painter.setPen(QColor(0x5a, 0x7c, 0xaa));
    CentredText(painter, Lettering(12, false, 3), 320, 458, QStringLiteral("SIX GAMES TO DISCOVER"));
    return image;
}

QImage Banner()
{
    QImage image(150, 52, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient field(0, 0, 0, 52);
    field.setColorAt(0.0, QColor(0x0c, 0x18, 0x34));
    field.setColorAt(1.0, QColor(0x02, 0x04, 0x0c));
    painter.fillRect(image.rect(), field);
    DrawEmblem(painter, QPointF(25, 26), 16);
    painter.setPen(Qt::white);
    painter.setFont(Lettering(20, true, 1.5));
    painter.drawText(QPointF(50, 28), QStringLiteral("VONTRA"));
    painter.setPen(QColor(0x8c, 0xc4, 0xff));
    painter.setFont(Lettering(9, false, 2.6));
    painter.drawText(QPointF(51, 42), QStringLiteral("COLLECTION"));
    return image;
}

// Starfall Drifters: deep violet space, a shattered moon, falling stars.
QImage StarfallScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient space(0, 0, 0, 240);
    space.setColorAt(0.0, QColor(0x22, 0x0c, 0x4a));
    space.setColorAt(1.0, QColor(0x05, 0x02, 0x12));
    painter.fillRect(image.rect(), space);
    Scatter scatter(7);
    for (int i = 0; i < 120; ++i)
        painter.fillRect(QRectF(scatter.Between(0, 320), scatter.Between(0, 240), 1, 1),
                         QColor(220, 210, 255, static_cast<int>(scatter.Between(60, 255))));

    // The shattered moon and its fragments.
    Glow(painter, QPointF(250, 60), 80, QColor(180, 140, 255, 70));
    painter.setBrush(QColor(0xb8, 0xae, 0xd6));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(250, 60), 42, 42);
    painter.setBrush(QColor(0x8e, 0x82, 0xb4));
    painter.drawEllipse(QPointF(238, 48), 9, 9);
    painter.drawEllipse(QPointF(262, 74), 12, 12);
    painter.setPen(QPen(QColor(0x2a, 0x14, 0x4e), 2));
    painter.drawPolyline(QPolygonF({QPointF(215, 40), QPointF(240, 62), QPointF(232, 80), QPointF(258, 102)}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xa4, 0x98, 0xc8));
    for (int i = 0; i < 6; ++i)
        painter.drawEllipse(QPointF(190 - i * 11, 100 + i * 7), 5 - i * 0.6, 4 - i * 0.5);

    // Falling stars with golden tails.
    const QPointF heads[] = {{60, 70}, {130, 120}, {200, 150}, {95, 175}, {270, 190}};
    for (const QPointF& head : heads) {
        const QPointF tail = head + QPointF(-34, -46);
        QLinearGradient streak(tail, head);
        streak.setColorAt(0.0, QColor(255, 200, 80, 0));
        streak.setColorAt(1.0, QColor(255, 230, 140, 230));
        painter.setPen(QPen(QBrush(streak), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(tail, head);
        Glow(painter, head, 8, QColor(255, 240, 180, 220));
    }

    // Scavenger drones.
    painter.setPen(Qt::NoPen);
    for (const QPointF& drone : {QPointF(70, 40), QPointF(160, 70), QPointF(40, 120)}) {
        painter.setBrush(QColor(0xff, 0x3c, 0x5a));
        painter.drawPolygon(QPolygonF({drone + QPointF(0, -6), drone + QPointF(7, 0), drone + QPointF(0, 6),
                                       drone + QPointF(-7, 0)}));
        painter.setBrush(QColor(0xff, 0xd0, 0xd8));
        painter.drawEllipse(drone, 2, 2);
    }

    // The player's drifter, with its engine flame.
    const QPointF ship(160, 212);
    Glow(painter, ship + QPointF(0, 14), 14, QColor(80, 220, 255, 200));
    painter.setBrush(QColor(0x5c, 0xe6, 0xff));
    painter.drawPolygon(QPolygonF({ship + QPointF(0, -16), ship + QPointF(13, 10), ship + QPointF(0, 5),
                                   ship + QPointF(-13, 10)}));
    painter.setBrush(QColor(0xe6, 0xfa, 0xff));
    painter.drawEllipse(ship + QPointF(0, -3), 3, 4);
    painter.setPen(QPen(QColor(0x7c, 0xff, 0xd0), 2));
    painter.drawLine(ship + QPointF(0, -22), ship + QPointF(0, -44));

    Hud(painter, QPointF(8, 16), QStringLiteral("SCORE 004250"));
    Hud(painter, QPointF(312, 16), QStringLiteral("WAVE 07"), Qt::AlignRight);
    return image;
}

// Lantern Keep: a warm stone corridor lit by a hanging lantern.
QImage LanternScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(0x24, 0x16, 0x0c));

    // Brick wall.
    for (int row = 0; row < 13; ++row) {
        const int y = row * 14;
        const int offset = row % 2 == 0 ? 0 : 18;
        for (int x = -offset; x < 320; x += 36) {
            const int shade = 0x48 + ((row * 7 + x / 36 * 13) % 5) * 6;
            painter.fillRect(QRect(x + 1, y + 1, 34, 12), QColor(shade, shade * 2 / 3, shade / 2));
        }
    }
    // Floor in perspective.
    QLinearGradient floor(0, 180, 0, 240);
    floor.setColorAt(0.0, QColor(0x3c, 0x28, 0x18));
    floor.setColorAt(1.0, QColor(0x16, 0x0c, 0x06));
    painter.fillRect(QRect(0, 180, 320, 60), floor);
    painter.setPen(QPen(QColor(0x10, 0x08, 0x04), 1));
    for (int i = -6; i <= 6; ++i)
        painter.drawLine(QPointF(160 + i * 12, 180), QPointF(160 + i * 60, 240));
    for (int y : {190, 203, 220})
        painter.drawLine(0, y, 320, y);

    // Arched doorway into the dark.
    QPainterPath arch;
    arch.moveTo(200, 180);
    arch.lineTo(200, 100);
    arch.arcTo(QRectF(200, 70, 70, 60), 180, -180);
    arch.lineTo(270, 180);
    arch.closeSubpath();
    painter.setPen(QPen(QColor(0x6e, 0x52, 0x36), 4));
    painter.setBrush(QColor(0x08, 0x05, 0x03));
    painter.drawPath(arch);

    // The lantern and its glow.
    const QPointF lantern(110, 88);
    painter.setPen(QPen(QColor(0x20, 0x14, 0x0a), 2));
    painter.drawLine(QPointF(110, 0), lantern + QPointF(0, -14));
    Glow(painter, lantern, 120, QColor(255, 160, 50, 150));
    Glow(painter, lantern, 34, QColor(255, 220, 120, 230));
    painter.setPen(QPen(QColor(0x30, 0x1c, 0x0c), 2));
    painter.setBrush(QColor(0xff, 0xc8, 0x5a));
    painter.drawRoundedRect(QRectF(lantern.x() - 9, lantern.y() - 13, 18, 26), 3, 3);
    painter.setBrush(QColor(0x30, 0x1c, 0x0c));
    painter.drawRect(QRectF(lantern.x() - 11, lantern.y() - 16, 22, 4));

    // The keeper's apprentice with a lamp, a dark figure on the floor.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0c, 0x06, 0x02));
    painter.drawEllipse(QPointF(160, 150), 7, 8);
    painter.drawRoundedRect(QRectF(150, 157, 20, 34), 6, 6);
    Glow(painter, QPointF(176, 172), 16, QColor(255, 190, 80, 220));
    // The raven on the doorway's sill.
    painter.setBrush(QColor(0x05, 0x05, 0x08));
    painter.drawEllipse(QPointF(258, 176), 8, 5);
    painter.drawEllipse(QPointF(264, 170), 4, 4);

    Hud(painter, QPointF(8, 16), QStringLiteral("LANTERNS 3 / 12"));
    return image;
}

// Tidewater Rally: a sunny coast road, turquoise sea and a red buggy.
QImage TidewaterScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0.0, QColor(0x3c, 0xa8, 0xf0));
    sky.setColorAt(1.0, QColor(0xb4, 0xe8, 0xff));
    painter.fillRect(QRect(0, 0, 320, 100), sky);
    Glow(painter, QPointF(262, 34), 40, QColor(255, 250, 200, 220));
    painter.setBrush(QColor(0xff, 0xf6, 0xc0));
    painter.drawEllipse(QPointF(262, 34), 14, 14);
    painter.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF& cloud : {QPointF(60, 30), QPointF(80, 26), QPointF(98, 32), QPointF(170, 50), QPointF(186, 46)})
        painter.drawEllipse(cloud, 16, 8);

    // Sea with rolling lines, then the sand.
    QLinearGradient sea(0, 100, 0, 150);
    sea.setColorAt(0.0, QColor(0x12, 0x8c, 0xb4));
    sea.setColorAt(1.0, QColor(0x3c, 0xd8, 0xd0));
    painter.fillRect(QRect(0, 100, 320, 50), sea);
    painter.setPen(QPen(QColor(230, 255, 255, 160), 1.5));
    for (int row = 0; row < 4; ++row) {
        QPainterPath wave;
        const qreal y = 110 + row * 10;
        wave.moveTo(0, y);
        for (int x = 0; x <= 320; x += 20)
            wave.quadTo(x + 10, y - 3, x + 20, y);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
    }
    QLinearGradient sand(0, 145, 0, 240);
    sand.setColorAt(0.0, QColor(0xf6, 0xdc, 0x8a));
    sand.setColorAt(1.0, QColor(0xe0, 0xb4, 0x5a));
    QPainterPath beach;
    beach.moveTo(0, 150);
    beach.cubicTo(80, 140, 200, 160, 320, 146);
    beach.lineTo(320, 240);
    beach.lineTo(0, 240);
    beach.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(sand);
    painter.drawPath(beach);

    // The road sweeping towards the viewer.
    QPainterPath road;
    road.moveTo(150, 150);
    road.cubicTo(170, 180, 60, 200, 40, 240);
    road.lineTo(200, 240);
    road.cubicTo(190, 200, 200, 175, 166, 150);
    road.closeSubpath();
    painter.setBrush(QColor(0x6a, 0x60, 0x58));
    painter.drawPath(road);
    painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
    QPainterPath centre;
    centre.moveTo(158, 150);
    centre.cubicTo(180, 185, 120, 205, 120, 240);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(centre);

    // A palm tree.
    painter.setPen(QPen(QColor(0x7a, 0x52, 0x2a), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(270, 215), QPointF(284, 132));
    painter.setPen(QPen(QColor(0x1e, 0x8a, 0x3a), 4, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& leaf : {QPointF(250, 136), QPointF(262, 120), QPointF(300, 118), QPointF(314, 140),
                                QPointF(268, 150), QPointF(304, 152)})
        painter.drawLine(QPointF(284, 132), leaf);

    // The red buggy.
    const QPointF buggy(128, 196);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawEllipse(buggy + QPointF(0, 14), 30, 6);
    painter.setBrush(QColor(0xe8, 0x24, 0x24));
    painter.drawRoundedRect(QRectF(buggy.x() - 26, buggy.y() - 6, 52, 16), 5, 5);
    painter.setBrush(QColor(0xff, 0x6a, 0x5a));
    painter.drawRoundedRect(QRectF(buggy.x() - 14, buggy.y() - 14, 24, 10), 3, 3);
    painter.setBrush(QColor(0x1a, 0x1a, 0x1a));
    for (qreal wheel : {-18.0, 18.0})
        painter.drawEllipse(buggy + QPointF(wheel, 11), 7, 7);

    Hud(painter, QPointF(8, 16), QStringLiteral("LAP 2/3"));
    Hud(painter, QPointF(312, 16), QStringLiteral("1st"), Qt::AlignRight);
    return image;
}

// Copperleaf Gardens: a tiled garden seen from above, streams and copper trees.
QImage CopperleafScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(0x1c, 0x46, 0x22));

    // 0 grass, 1 stream, 2 stone, 3 copper tree.
    const int layout[6][8] = {
        {0, 0, 3, 0, 1, 0, 0, 3},
        {0, 2, 0, 0, 1, 0, 2, 0},
        {3, 0, 1, 1, 1, 0, 0, 0},
        {0, 0, 1, 0, 2, 0, 3, 0},
        {0, 3, 1, 0, 0, 1, 1, 1},
        {2, 0, 1, 1, 1, 1, 0, 3},
    };
    const int tile = 36;
    const QPoint origin(16, 12);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 8; ++col) {
            const QRectF cell(origin.x() + col * tile, origin.y() + row * tile, tile - 2, tile - 2);
            const int kind = layout[row][col];
            const int shade = (row * 3 + col * 5) % 4 * 6;
            painter.setPen(Qt::NoPen);
            if (kind == 1) {
                painter.setBrush(QColor(0x2a, 0x8a + shade, 0xd8));
                painter.drawRoundedRect(cell, 4, 4);
                painter.setPen(QPen(QColor(200, 240, 255, 150), 1.2));
                painter.drawLine(cell.center() + QPointF(-8, -3), cell.center() + QPointF(4, -3));
                painter.drawLine(cell.center() + QPointF(-3, 5), cell.center() + QPointF(9, 5));
                continue;
            }
            painter.setBrush(QColor(0x4c + shade, 0xa8 + shade, 0x3c));
            painter.drawRoundedRect(cell, 4, 4);
            if (kind == 2) {
                painter.setBrush(QColor(0x9a, 0x9c, 0x94));
                painter.drawEllipse(cell.center(), 11, 8);
                painter.setBrush(QColor(0xc4, 0xc6, 0xbc));
                painter.drawEllipse(cell.center() + QPointF(-3, -2), 5, 3);
            } else if (kind == 3) {
                painter.setBrush(QColor(0x5a, 0x3a, 0x1c));
                painter.drawEllipse(cell.center() + QPointF(2, 3), 12, 12);
                QRadialGradient crown(cell.center() + QPointF(-3, -3), 14);
                crown.setColorAt(0.0, QColor(0xff, 0xb8, 0x6a));
                crown.setColorAt(1.0, QColor(0xb8, 0x5c, 0x1e));
                painter.setBrush(crown);
                painter.drawEllipse(cell.center(), 12, 12);
            } else if ((row + col) % 3 == 0) {
                painter.setBrush(QColor(0xff, 0xf0, 0x6a));
                painter.drawEllipse(cell.center() + QPointF(-6, 4), 2.5, 2.5);
                painter.setBrush(QColor(0xff, 0x8c, 0xc8));
                painter.drawEllipse(cell.center() + QPointF(6, -5), 2.5, 2.5);
            }
        }
    }
    // The selected tile.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xf4, 0xb0), 2));
    painter.drawRoundedRect(QRectF(origin.x() + 3 * tile - 1, origin.y() + 3 * tile - 1, tile, tile), 5, 5);

    Hud(painter, QPointF(20, 234), QStringLiteral("GARDEN 14  -  SPRING"));
    return image;
}

// Frostline Outpost: domes on a snowfield under a pale polar sky.
QImage FrostlineScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 130);
    sky.setColorAt(0.0, QColor(0x5a, 0x7c, 0xa8));
    sky.setColorAt(1.0, QColor(0xd8, 0xe8, 0xf6));
    painter.fillRect(QRect(0, 0, 320, 130), sky);

    // Distant mountains.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9c, 0xb4, 0xd0));
    painter.drawPolygon(QPolygonF({QPointF(0, 130), QPointF(40, 80), QPointF(80, 112), QPointF(130, 60),
                                   QPointF(190, 118), QPointF(240, 78), QPointF(320, 124), QPointF(320, 130)}));
    painter.setBrush(QColor(0xf4, 0xf8, 0xff));
    painter.drawPolygon(QPolygonF({QPointF(130, 60), QPointF(146, 76), QPointF(136, 74), QPointF(124, 80),
                                   QPointF(116, 74)}));
    painter.drawPolygon(QPolygonF({QPointF(240, 78), QPointF(256, 88), QPointF(244, 88), QPointF(230, 86)}));

    // The snowfield.
    QLinearGradient snow(0, 120, 0, 240);
    snow.setColorAt(0.0, QColor(0xea, 0xf2, 0xfc));
    snow.setColorAt(1.0, QColor(0xc4, 0xd8, 0xee));
    painter.fillRect(QRect(0, 126, 320, 114), snow);

    // Heated walkways between the domes.
    painter.setPen(QPen(QColor(0x8a, 0x7a, 0x6a), 4));
    painter.drawLine(QPointF(90, 180), QPointF(170, 168));
    painter.drawLine(QPointF(170, 168), QPointF(246, 190));
    painter.setPen(QPen(QColor(0xff, 0xb0, 0x50, 160), 1));
    painter.drawLine(QPointF(90, 180), QPointF(170, 168));
    painter.drawLine(QPointF(170, 168), QPointF(246, 190));

    // Domes with lit windows.
    struct Dome {
        QPointF base;
        qreal radius;
    };
    for (const Dome& dome : {Dome{{90, 184}, 30}, Dome{{170, 170}, 22}, Dome{{246, 194}, 34}}) {
        QRadialGradient shell(dome.base + QPointF(-dome.radius / 3, -dome.radius / 2), dome.radius * 1.4);
        shell.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
        shell.setColorAt(1.0, QColor(0x90, 0xa8, 0xc4));
        painter.setPen(QPen(QColor(0x6c, 0x84, 0xa4), 1));
        painter.setBrush(shell);
        painter.drawChord(QRectF(dome.base.x() - dome.radius, dome.base.y() - dome.radius, dome.radius * 2,
                                 dome.radius * 2),
                          0, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0xd2, 0x6a));
        painter.drawRect(QRectF(dome.base.x() - 6, dome.base.y() - dome.radius * 0.45, 5, 4));
        painter.drawRect(QRectF(dome.base.x() + 3, dome.base.y() - dome.radius * 0.45, 5, 4));
    }
    // A radio mast with its red light.
    painter.setPen(QPen(QColor(0x4a, 0x5a, 0x6c), 2));
    painter.drawLine(QPointF(206, 176), QPointF(206, 110));
    painter.drawLine(QPointF(206, 120), QPointF(196, 176));
    painter.drawLine(QPointF(206, 120), QPointF(216, 176));
    Glow(painter, QPointF(206, 108), 6, QColor(255, 60, 60, 230));

    // Falling snow.
    Scatter scatter(1234);
    painter.setBrush(Qt::white);
    for (int i = 0; i < 90; ++i)
        painter.drawEllipse(QPointF(scatter.Between(0, 320), scatter.Between(0, 240)), 1.1, 1.1);

    Hud(painter, QPointF(8, 16), QStringLiteral("DAY 41   -28 C"));
    return image;
}

// Emberpeak Climb: a volcano's glowing slopes, rock ledges and a lava sea.
QImage EmberpeakScene()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0.0, QColor(0x2a, 0x04, 0x06));
    sky.setColorAt(0.6, QColor(0x80, 0x12, 0x0c));
    sky.setColorAt(1.0, QColor(0xd8, 0x40, 0x10));
    painter.fillRect(image.rect(), sky);

    // The mountain with lava running down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x24, 0x0a, 0x08));
    painter.drawPolygon(QPolygonF({QPointF(20, 240), QPointF(140, 40), QPointF(180, 40), QPointF(300, 240)}));
    Glow(painter, QPointF(160, 38), 50, QColor(255, 140, 40, 200));
    painter.setPen(QPen(QColor(0xff, 0x7a, 0x1a), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath flow;
    flow.moveTo(150, 42);
    flow.cubicTo(140, 90, 120, 120, 110, 180);
    flow.moveTo(170, 42);
    flow.cubicTo(185, 100, 210, 140, 230, 200);
    painter.drawPath(flow);

    // Rock ledges to climb.
    painter.setPen(QPen(QColor(0xff, 0x6a, 0x20), 1));
    painter.setBrush(QColor(0x3a, 0x14, 0x10));
    for (const QRectF& ledge : {QRectF(30, 180, 70, 10), QRectF(120, 146, 60, 10), QRectF(210, 112, 64, 10),
                                QRectF(150, 78, 44, 9), QRectF(250, 176, 56, 10)})
        painter.drawRoundedRect(ledge, 3, 3);

    // The climber, mid-jump.
    const QPointF climber(146, 128);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x60));
    painter.drawEllipse(climber + QPointF(0, -9), 4.5, 4.5);
    painter.setBrush(QColor(0x2a, 0xa0, 0xff));
    painter.drawRoundedRect(QRectF(climber.x() - 5, climber.y() - 4, 10, 12), 3, 3);
    painter.setPen(QPen(QColor(0x2a, 0xa0, 0xff), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(climber + QPointF(-3, 8), climber + QPointF(-8, 14));
    painter.drawLine(climber + QPointF(3, 8), climber + QPointF(9, 12));

    // Ember stones to gather.
    for (const QPointF& stone : {QPointF(240, 100), QPointF(60, 168), QPointF(172, 66)}) {
        Glow(painter, stone, 9, QColor(255, 230, 120, 230));
    }

    // The lava sea and drifting embers.
    QLinearGradient lava(0, 210, 0, 240);
    lava.setColorAt(0.0, QColor(0xff, 0xb0, 0x30));
    lava.setColorAt(1.0, QColor(0xff, 0x30, 0x10));
    QPainterPath sea;
    sea.moveTo(0, 214);
    for (int x = 0; x < 320; x += 32)
        sea.quadTo(x + 16, 206 + (x / 32 % 2) * 10, x + 32, 214);
    sea.lineTo(320, 240);
    sea.lineTo(0, 240);
    sea.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(lava);
    painter.drawPath(sea);
    Scatter scatter(99);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRectF(scatter.Between(0, 320), scatter.Between(0, 210), 2, 2),
                         QColor(255, static_cast<int>(scatter.Between(120, 220)), 60));

    Hud(painter, QPointF(8, 16), QStringLiteral("EMBERS 17"));
    Hud(painter, QPointF(312, 16), QStringLiteral("1:42"), Qt::AlignRight);
    return image;
}

// The games' screenshots, in the order the build names their files.
using Draw = QImage (*)();
const Draw GameScenes[] = {TidewaterScene, FrostlineScene, StarfallScene, LanternScene, CopperleafScene,
                           EmberpeakScene};

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Failure(QStringLiteral("cannot create folder \"%1\"").arg(path).toStdString());
}

// Writes one file named KIND=FILE, FILE relative to out; screenshots take the
// game scenes in turn.
void Make(const QString& out, const QString& request, std::size_t& screenshots)
{
    const qsizetype equals = request.indexOf(QLatin1Char('='));
    const QString kind = request.left(equals);
    const QString path = out + QLatin1Char('/') + request.mid(equals + 1);
    if (equals <= 0 || equals + 1 == request.size())
        throw Failure(QStringLiteral("\"%1\" is no KIND=FILE").arg(request).toStdString());
    MakeFolder(QFileInfo(path).path());
    if (kind == QLatin1String("splash"))
        WriteBmp(path, SplashLogo());
    else if (kind == QLatin1String("banner"))
        WriteBmp(path, Banner());
    else if (kind == QLatin1String("intro"))
        WriteWav(path, IntroSwell());
    else if (kind == QLatin1String("reveal"))
        WriteWav(path, RisingArpeggio());
    else if (kind == QLatin1String("click"))
        WriteWav(path, ClickBlip());
    else if (kind == QLatin1String("screenshot") && screenshots < std::size(GameScenes))
        WriteBmp(path, GameScenes[screenshots++]());
    else if (kind == QLatin1String("screenshot"))
        throw Failure(QStringLiteral("more screenshots asked for than the %1 game scenes")
                          .arg(std::size(GameScenes))
                          .toStdString());
    else
        throw Failure(QStringLiteral("no such kind of file: \"%1\"").arg(kind).toStdString());
}

} // namespace

// The files to make are named by the build (demo/CMakeLists.txt), which
// lists them once: KIND=FILE, KIND one of splash, banner, intro, reveal,
// click and screenshot.
int main(int argc, char** argv)
{
    // A build step needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER KIND=FILE...\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    try {
        std::size_t screenshots = 0;
        for (int i = 2; i < argc; ++i)
            Make(out, QString::fromLocal8Bit(argv[i]), screenshots);
        if (screenshots != std::size(GameScenes))
            throw Failure(QStringLiteral("%1 screenshots asked for, for %2 game scenes")
                              .arg(screenshots)
                              .arg(std::size(GameScenes))
                              .toStdString());
    } catch (const Failure& failure) {
        std::fprintf(stderr, "demo generator: %s\n", failure.what());
        return 1;
    }
    return 0;
}
