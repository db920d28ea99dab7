#include "composepath.h"

#include "exception.h"
#include "state.h"

#include <QFile>

#include <cstring>

void ComposePath(const QString& directory, const QString& file)
{
    const QString path = directory + QLatin1Char('/') + file;
    if (path.contains(QChar(0)))
        throw Exception(QStringLiteral("Cannot use the path \"%1\": it holds a NUL character")
                            .arg(QString(path).replace(QChar(0), QStringLiteral("\\0"))));
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() > PathBufferSize - 1)
        throw Exception(QStringLiteral("Cannot use the path \"%1\": path longer than %2 characters (%3)")
                            .arg(path)
                            .arg(PathBufferSize - 1)
                            .arg(encoded.size()));
    std::memset(PathBuffer, 0, sizeof PathBuffer);
    std::memcpy(PathBuffer, encoded.constData(), static_cast<size_t>(encoded.size()));
}

QString PathBufferText()
{
    return QFile::decodeName(PathBuffer);
}
