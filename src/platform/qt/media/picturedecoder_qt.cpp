#include "decodedpicture.h"

#include "exception.h"
#include "picturechecks.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <utility>

namespace {

[[noreturn]] void Fail(const std::string& name, const QImageReader& reader)
{
    throw Exception("Cannot load picture \"" + name + "\": " + reader.errorString().toStdString(),
                    ErrorKind::NotAPicture);
}

// Qt's name of a format the signature told: the reader goes straight to its
// handler instead of loading every image plugin to ask which one reads it.
QByteArray QtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:
        return QByteArrayLiteral("bmp");
    case PictureFormat::Png:
        return QByteArrayLiteral("png");
    case PictureFormat::Jpeg:
        return QByteArrayLiteral("jpeg");
    case PictureFormat::Gif:
        return QByteArrayLiteral("gif");
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

// Opens a reader on a whole picture file held in memory and checks what its
// header says; name stands for the file in errors.
void OpenPicture(QImageReader& reader, QBuffer& buffer, std::string_view bytes, const std::string& name)
{
    CheckPictureFile(name, bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setFormat(QtFormatName(DetectPictureFormat(bytes)));
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(static_cast<int>(MaxPictureBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid())
        CheckPictureSize(name, size.width(), size.height());
}

QByteArray Unowned(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::shared_ptr<const DecodedPicture> DecodePicture(std::string_view bytes, const std::string& name)
{
    QByteArray data = Unowned(bytes);
    QBuffer buffer(&data);
    QImageReader reader;
    OpenPicture(reader, buffer, bytes, name);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        Fail(name, reader);
    return std::make_shared<const DecodedPicture>(DecodedPicture{std::move(image)});
}

QSize CheckPictureData(std::string_view bytes, const std::string& name)
{
    QByteArray data = Unowned(bytes);
    QBuffer buffer(&data);
    QImageReader reader;
    OpenPicture(reader, buffer, bytes, name);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        Fail(name, reader);
    return size;
}

int PictureWidth(const DecodedPicture& picture)
{
    return picture.image.width();
}

int PictureHeight(const DecodedPicture& picture)
{
    return picture.image.height();
}
