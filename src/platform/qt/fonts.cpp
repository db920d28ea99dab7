#include "qtfonts.h"

#include "text.h"

#include <QStringList>

void InstallFontSubstitutes()
{
    // Metric-compatible stand-ins at the same pixel size, where the fonts the
    // layouts name are missing.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
}

QFont ToQFont(const TFont& font)
{
    QFont result(ToQString(font.family));
    result.setPixelSize(font.pixelHeight);
    result.setBold(font.bold);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

QColor ToQColor(TColor color)
{
    return QColor(color.red, color.green, color.blue);
}
