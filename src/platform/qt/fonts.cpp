#include "qtfonts.h"

#include "text.h"

#include <QFontDatabase>
#include <QStringList>

#include <map>

namespace {

// Metric-compatible stand-ins at the same pixel size, where the fonts the
// layouts name are missing.
const char* const StandIns[] = {"Liberation Sans", "DejaVu Sans"};

// The installed family a layout's font name stands for: the name itself, or
// else the first stand-in installed. Asked for a missing name, Qt would
// search for it, fail and have the system sort every font as a fallback for
// it before taking the stand-in, once per name, on the way to the first frame.
const QString& InstalledFamily(const std::string& family)
{
    // Fonts are made on the GUI thread only.
    static std::map<std::string, QString> known;
    if (const auto found = known.find(family); found != known.end())
        return found->second;
    const QStringList installed = QFontDatabase::families();
    QString name = ToQString(family);
    if (!installed.contains(name, Qt::CaseInsensitive)) {
        for (const char* standIn : StandIns) {
            if (installed.contains(QLatin1String(standIn), Qt::CaseInsensitive)) {
                name = QLatin1String(standIn);
                break;
            }
        }
    }
    return known.emplace(family, name).first->second;
}

} // namespace

QFont ToQFont(const TFont& font)
{
    QFont result(InstalledFamily(font.family));
    result.setPixelSize(font.pixelHeight);
    result.setBold(font.bold);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

QColor ToQColor(TColor color)
{
    return QColor(color.red, color.green, color.blue);
}
