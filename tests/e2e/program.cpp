#include "program.h"

#include "collection.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace e2e {

namespace {

// The marker program holds this text in a field of 64 bytes; Installer
// writes the marker's name over it.
constexpr char kMarkerPlaceholder[] = "@E2E-MARKER-NAME@";
constexpr qsizetype kMarkerField = 64;

} // namespace

const MenuProgram& MenuProgram::Get()
{
    static const MenuProgram program;
    return program;
}

MenuProgram::MenuProgram()
{
    const QString windowsProgram = qEnvironmentVariable("GAMEMENU_E2E_WINDOWS_PROGRAM");
    if (windowsProgram.isEmpty()) {
        program_ = QStringLiteral(GAMEMENU_BINARY);
        return;
    }
    underWine_ = true;
    // The Wine that runs programs of the prefix's kind (tests/e2e/run-under-wine
    // names it: wine64 for a 64-bit prefix).
    const QString wine = QStandardPaths::findExecutable(qEnvironmentVariable("GAMEMENU_E2E_WINE", QStringLiteral("wine")));
    const QString marker = qEnvironmentVariable("GAMEMENU_E2E_WINDOWS_MARKER");
    if (!QFileInfo(windowsProgram).isFile())
        unavailable_ = windowsProgram + QStringLiteral(" is not built (scripts/build-windows builds it)");
    else if (wine.isEmpty())
        unavailable_ = QStringLiteral("Wine (\"") + qEnvironmentVariable("GAMEMENU_E2E_WINE", QStringLiteral("wine"))
            + QStringLiteral("\") is not installed (scripts/setup installs it)");
    else if (qEnvironmentVariable("WINEPREFIX").isEmpty())
        unavailable_ = QStringLiteral("WINEPREFIX names no Wine prefix for the Windows program");
    else if (QFile file(marker); !file.open(QIODevice::ReadOnly))
        unavailable_ = QStringLiteral("no marker program for the installers (GAMEMENU_E2E_WINDOWS_MARKER: \"")
            + marker + QStringLiteral("\")");
    else
        markerProgram_ = file.readAll();
    program_ = wine;
    arguments_ = {windowsProgram};
}

void MenuProgram::AddEnvironment(QProcessEnvironment& environment, const QString& logRules) const
{
    if (!underWine_) {
        // The test program itself runs offscreen; the menu must reach the display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), logRules);
        return;
    }
    environment.insert(QStringLiteral("WINEQT_LOGGING_RULES"), logRules);
    // A 64-bit prefix for the x86_64 build; its loader (WINELOADER) comes
    // with the test's own environment.
    environment.insert(QStringLiteral("WINEARCH"), qEnvironmentVariable("WINEARCH", QStringLiteral("win32")));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winemenubuilder.exe=d;mscoree,mshtml="));
}

QString MenuProgram::PathAsSeen(const QString& path) const
{
    if (!underWine_)
        return path;
    // Wine's drive Z: is the root folder.
    return QStringLiteral("Z:") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QByteArray MenuProgram::Installer(const QString& marker) const
{
    if (!underWine_)
        return "#!/bin/sh\n" + MarkerScript(marker);
    return WindowsMarkerInstaller(markerProgram_, marker);
}

QByteArray WindowsMarkerInstaller(const QByteArray& markerProgram, const QString& marker)
{
    const QByteArray name = marker.toUtf8();
    const qsizetype at = markerProgram.indexOf(kMarkerPlaceholder);
    if (at < 0 || name.size() >= kMarkerField || at + kMarkerField > markerProgram.size())
        throw std::runtime_error("cannot make an installer that writes " + marker.toStdString());
    QByteArray program = markerProgram;
    program.replace(at, kMarkerField, name.leftJustified(kMarkerField, '\0'));
    return program;
}

} // namespace e2e
