#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TStrings;

// A read-only INI file with Windows profile rules. Every call reads the file
// anew; nothing is cached and nothing is ever written. A missing or unreadable
// file reads as empty.
class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }

    // Replaces strings' lines with the names of all sections, each once, in
    // file order.
    void ReadSections(TStrings& strings) const;

    // Replaces strings' lines with exactly the section's key=value lines.
    void ReadSectionValues(const QString& section, TStrings& strings) const;

private:
    QString fileName_;
};

// The same rules on bytes in memory.
QStringList IniSectionNames(const QByteArray& bytes);
QStringList IniSectionValues(const QByteArray& bytes, const QString& section);

// Larger files are not read at all (they read as empty).
inline constexpr qint64 MaxIniFileBytes = 64 * 1024 * 1024;
