#include "picture.h"

#include "exception.h"
#include "windowsname.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QImage LoadPicture(const QString& path)
{
    const QString resolved = ResolveWindowsName(path);
    if (QFileInfo(resolved).isDir())
        throw Exception::CannotOpen(path, QStringLiteral("It is a folder"));
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception::CannotOpen(path, file.errorString());

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(static_cast<int>(TPicture::MaxPictureBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > TPicture::MaxPictureBytes)
        throw Exception(QStringLiteral("Cannot load picture \"%1\": it is too large (%2 × %3 pixels)")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height()));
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
