#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>

class TempFolder;

namespace e2e {

// Where the menu window's controls lie in its client area.
namespace layout {
inline const QRect kScreenshotPanel(24, 32, 320, 240);
inline const QRect kList(368, 32, 153, 225);
inline constexpr int kListRowHeight = 13;
inline const QRect kInstallGame(534, 136, 94, 33);
inline const QRect kInstallDirectX(368, 408, 105, 33);
inline const QRect kExit(560, 408, 57, 33);
inline const QRect kHelp(480, 408, 73, 33);
inline const QRect kAbout(560, 16, 65, 25);
// The description's text, lines of 13 pixels from its top.
inline const QRect kDescription(24, 296, 321, 145);
// The exit box's buttons, in its own client area.
inline const QRect kExitYes(24, 56, 73, 25);
inline const QRect kExitNo(128, 56, 73, 25);
// The about box's OK button, in its own client area.
inline const QRect kAboutOk(288, 232, 73, 33);

inline QRect ListRow(int row)
{
    return QRect(kList.left(), kList.top() + row * kListRowHeight, kList.width(), kListRowHeight);
}
} // namespace layout

struct Game {
    const char* title;
    const char* folder; // below the collection's folder
    unsigned colour;    // of its screenshot, 0xRRGGBB
};

// A small complete collection: menu texts, help and about texts, splash and
// banner pictures of one colour each, the three cues, and three games whose
// screenshots have colours of their own and whose installers leave a marker
// file in their current folder (WriteInstaller).
namespace collection {
inline constexpr const char* kTitle = "E2E Menu";
inline constexpr unsigned kLogoColour = 0xff00ff;
inline constexpr unsigned kBannerColour = 0x00ffff;
// In the list's order; the catalogue holds them in another.
inline constexpr std::array<Game, 3> kGames{{
    {"Amber Caves", "games/amber", 0xe6b414},
    {"Blue Harbour", "games/blue", 0x1e50dc},
    {"Crimson Run", "games/crimson", 0xc81e1e},
}};
inline constexpr const char* kDirectXMarker = "directx-installed";

void Write(const TempFolder& folder);
// A catalogue of the same games in which each has a size and a type of its
// own (1.5M Puzzle, 2.5M Arcade, 3.5M Racing, in the list's order).
QByteArray CatalogueWithOwnDetails();
// The marker file the game's installer writes, holding its current folder.
QString InstallMarker(const Game& game);
// The DirectX installer, which writes kDirectXMarker.
void WriteDirectXInstaller(const TempFolder& folder);
} // namespace collection

// The body of a script that records its current folder in the file marker
// there; the file appears whole or not at all.
QByteArray MarkerScript(const QString& marker);

// Writes an executable installer that leaves the file marker in its current
// folder: a shell script, or under Wine a Windows program
// (MenuProgram::Installer).
void WriteInstaller(const TempFolder& folder, const QString& relative, const QString& marker);

} // namespace e2e
