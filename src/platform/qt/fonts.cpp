#include "qtfonts.h"

#include "text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

void InstallFontSubstitutes()
{
    // Metric-compatible stand-ins at the same pixel size, where the fonts the
    // layouts name are missing.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
}

void PrepareLayoutFonts()
{
    // The font database and the families' fallbacks are shared by all
    // threads; measuring a text here fills both.
    QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Arial"})
        for (bool bold : {false, true})
            QFontMetrics(ToQFont(LayoutFont(family, 11, bold))).horizontalAdvance(QStringLiteral("Ag"));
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
