#include "picture.h"

#include "datafile.h"
#include "exception.h"

#include <QFile>
#include <QImageReader>

#include <climits>

namespace {

// What the header of a BMP file tells about it: its size in pixels and, for
// an uncompressed one, the least number of bytes a whole file has.
struct BmpLayout {
    QSize size;
    qint64 bytesNeeded = 0; // 0: not known (compressed)
};

quint32 Le16(const QByteArray& bytes, int at)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(b[0]) | quint32(b[1]) << 8;
}

quint32 Le32(const QByteArray& bytes, int at)
{
    return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

constexpr int BmpHeadBytes = 34; // file header and the fields read below

// An invalid size for a file that is not a BMP or whose header makes no
// sense (Qt's reader refuses those on its own).
BmpLayout ReadBmpLayout(const QByteArray& head)
{
    if (head.size() < 26 || !head.startsWith("BM"))
        return {};
    const qint64 pixelsAt = Le32(head, 10);
    const quint32 infoSize = Le32(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = Le16(head, 18);
        height = Le16(head, 20);
        bitsPerPixel = Le16(head, 24);
    } else if (infoSize >= 40 && head.size() >= BmpHeadBytes) {
        width = static_cast<qint32>(Le32(head, 18));
        height = qAbs(static_cast<qint64>(static_cast<qint32>(Le32(head, 22)))); // negative: rows top down
        bitsPerPixel = Le16(head, 28);
        compression = Le32(head, 30);
    } else {
        return {};
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || bitsPerPixel == 0 || bitsPerPixel > 32)
        return {};
    BmpLayout layout{QSize(int(width), int(height))};
    // Uncompressed rows are padded to four bytes, the last one too: Qt's
    // reader reads whole padded rows.
    // A picture that is refused as too large needs no count, whose product
    // could overflow.
    constexpr quint32 Uncompressed = 0, BitFields = 3, AlphaBitFields = 6;
    if ((compression == Uncompressed || compression == BitFields || compression == AlphaBitFields)
        && width * height <= TPicture::MaxPictureBytes / 4) {
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        layout.bytesNeeded = qMax<qint64>(pixelsAt, 14 + infoSize) + rowBytes * height;
    }
    return layout;
}

} // namespace

QImage LoadPicture(const QString& path)
{
    QFile file;
    OpenDataFile(file, path);

    // Read before the image reader moves through the file.
    const BmpLayout bmp = ReadBmpLayout(file.peek(BmpHeadBytes));

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(static_cast<int>(TPicture::MaxPictureBytes / (1024 * 1024)));
    const QSize size = bmp.size.isValid() ? bmp.size : reader.size();
    // Four bytes a pixel; divided, not multiplied, so that no header's size
    // overflows.
    if (size.isValid() && qint64(size.width()) * size.height() > TPicture::MaxPictureBytes / 4)
        throw Exception(QStringLiteral("Cannot load picture \"%1\": it is too large (%2 × %3 pixels)")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height()));
    // Qt's BMP reader takes a file that ends before its last row as a whole
    // picture and leaves the missing rows as whatever memory held.
    if (file.size() < bmp.bytesNeeded)
        throw Exception(QStringLiteral("Cannot load picture \"%1\": the file is truncated (%2 bytes; its header "
                                       "describes %3)")
                            .arg(path)
                            .arg(file.size())
                            .arg(bmp.bytesNeeded));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reader.errorString()));
    return image;
}

void TPicture::LoadFromFile(const QString& path)
{
    Assign(LoadPicture(path));
}

void TPicture::Assign(const QImage& image)
{
    image_ = image;
    if (OnChange)
        OnChange();
}
