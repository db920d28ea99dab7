#include "windowsname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool Exists(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// The entry of folder that equals component ignoring letter case; the
// alphabetically first one when several do, so the choice is stable.
QString FindIgnoringCase(const QString& folder, const QString& component)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString ResolveWindowsName(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || Exists(path))
        return path;

    // Walk the components, keeping the ones that exist as written and
    // replacing the others by an entry that differs only in letter case.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i == parts.size() - 1;
        QString next = resolved;
        if (!next.isEmpty() && !next.endsWith(QLatin1Char('/')))
            next += QLatin1Char('/');
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            resolved = next + part;
            if (part.isEmpty() && !last)
                resolved = next; // "a//b" stays a path to b
            continue;
        }
        if (!Exists(next + part)) {
            const QString match = FindIgnoringCase(resolved, part);
            if (match.isEmpty())
                return path;
            resolved = next + match;
        } else {
            resolved = next + part;
        }
    }
    return resolved;
}
