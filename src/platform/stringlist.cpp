#include "stringlist.h"

#include "textfile.h"

QStringList TStrings::ToStringList() const
{
    QStringList lines;
    const int count = Count();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(Get(i));
    return lines;
}

QString TStrings::Values(const QString& name) const
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const QString line = Get(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void TStrings::LoadFromFile(const QString& path)
{
    // Read everything first so that a failure leaves the lines untouched.
    Assign(ReadTextFileLines(path));
}
