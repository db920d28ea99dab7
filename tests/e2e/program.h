#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace e2e {

// The menu program that the suite drives: the Linux build's gamemenu, or,
// when GAMEMENU_E2E_WINDOWS_PROGRAM names it, the Windows program
// gamemenu.exe under Wine (in the prefix WINEPREFIX names). Under Wine the
// installers the collections hold are a small Windows program,
// GAMEMENU_E2E_WINDOWS_MARKER, that writes the same marker files as the
// scripts do on Linux.
class MenuProgram {
public:
    static const MenuProgram& Get();

    bool UnderWine() const { return underWine_; }
    // Why the program cannot be run here (a file or tool is missing); empty
    // when it can.
    QString Unavailable() const { return unavailable_; }

    QString Program() const { return program_; }
    QStringList Arguments() const { return arguments_; }

    // Adds the variables the program needs besides the display: the
    // logging rules (Wine hands no QT_ variable to Windows programs, but
    // hands WINEQT_LOGGING_RULES on as QT_LOGGING_RULES) and Wine's own.
    void AddEnvironment(QProcessEnvironment& environment, const QString& logRules) const;

    // A Linux path as the program sees it: itself, or Z:\... under Wine.
    QString PathAsSeen(const QString& path) const;

    // The bytes of an installer that records its current folder, as the
    // program sees it, in the file marker there (the file appears whole or
    // not at all): a shell script on Linux, the marker program under Wine.
    QByteArray Installer(const QString& marker) const;

private:
    MenuProgram();

    bool underWine_ = false;
    QString unavailable_;
    QString program_;
    QStringList arguments_;
    QByteArray markerProgram_; // under Wine
};

// The marker program (GAMEMENU_E2E_WINDOWS_MARKER's bytes) made to write
// the file marker in its current folder.
QByteArray WindowsMarkerInstaller(const QByteArray& markerProgram, const QString& marker);

} // namespace e2e
