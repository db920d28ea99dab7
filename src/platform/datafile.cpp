#include "datafile.h"

#include "exception.h"
#include "windowsname.h"

#include <QFileInfo>

void OpenDataFile(QFile& file, const QString& path)
{
    const QString resolved = ResolveWindowsName(path);
    const QFileInfo info(resolved);
    if (info.isDir())
        throw Exception::CannotOpen(path, QStringLiteral("Is a directory"));
    if (info.exists() && !info.isFile())
        throw Exception::CannotOpen(path, QStringLiteral("Not a regular file"));
    file.setFileName(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception::CannotOpen(path, file.errorString());
}
