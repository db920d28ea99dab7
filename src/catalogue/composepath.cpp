#include "composepath.h"

#include "exception.h"
#include "state.h"

#include <QFile>

#include <cstring>

namespace {

// The path as an error message shows it. A catalogue line can be megabytes
// long: the whole of it would take the message box seconds to lay out and
// fill far more than the screen, so a very long one shows its beginning.
QString ShownPath(const QString& path)
{
    constexpr qsizetype MaxShown = 2 * (PathBufferSize - 1);
    if (path.size() <= MaxShown)
        return path;
    qsizetype cut = PathBufferSize - 1;
    if (path.at(cut - 1).isHighSurrogate())
        --cut;
    return path.left(cut) + QStringLiteral("…");
}

} // namespace

void ComposePath(const QString& directory, const QString& file)
{
    const QString path = directory + QLatin1Char('/') + file;
    if (path.contains(QChar(0)))
        throw Exception(QStringLiteral("Cannot use the path \"%1\": it holds a NUL character")
                            .arg(ShownPath(path).replace(QChar(0), QStringLiteral("\\0"))));
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() > PathBufferSize - 1)
        throw Exception(QStringLiteral("Cannot use the path \"%1\": path longer than %2 characters (%3)")
                            .arg(ShownPath(path))
                            .arg(PathBufferSize - 1)
                            .arg(encoded.size()));
    std::memset(PathBuffer, 0, sizeof PathBuffer);
    std::memcpy(PathBuffer, encoded.constData(), static_cast<size_t>(encoded.size()));
}

QString PathBufferText()
{
    return QFile::decodeName(PathBuffer);
}
