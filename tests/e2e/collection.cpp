#include "collection.h"

#include "menutexts.h"
#include "program.h"
#include "tempfolder.h"

#include <QFile>

#include <map>
#include <string>

namespace e2e {

QByteArray MarkerScript(const QString& marker)
{
    const QByteArray name = marker.toUtf8();
    return "pwd > " + name + ".part && mv " + name + ".part " + name + "\n";
}

void WriteInstaller(const TempFolder& folder, const QString& relative, const QString& marker)
{
    folder.Write(relative, MenuProgram::Get().Installer(marker));
    QFile::setPermissions(folder.Absolute(relative),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
}

namespace collection {

QString InstallMarker(const Game& game)
{
    return QStringLiteral("installed-") + QString::fromLatin1(game.folder).section(QLatin1Char('/'), -1);
}

void WriteDirectXInstaller(const TempFolder& folder)
{
    WriteInstaller(folder, QStringLiteral("menudata/dxinstall.exe"), QString::fromLatin1(kDirectXMarker));
}

QByteArray CatalogueWithOwnDetails()
{
    const char* sizes[] = {"1.5M", "2.5M", "3.5M"};
    const char* types[] = {"Puzzle", "Arcade", "Racing"};
    QByteArray catalogue;
    for (size_t i = 0; i < kGames.size(); ++i) {
        catalogue += QByteArray("[") + kGames[i].title + "]\nsize=" + sizes[i] + "\ntype=" + types[i] + "\n";
        catalogue += QByteArray("path=./") + kGames[i].folder + "\n";
        catalogue += "info=about.txt\npic=screen.bmp\ninstaller=setup.exe\n";
    }
    return catalogue;
}

void Write(const TempFolder& folder)
{
    // All 19 menu texts, as a user would read them.
    const std::map<std::string, const char*> shown = {
        {"title", kTitle},
        {"hint_lists_the_games_you_can_install", "Pick a game."},
        {"hint_description_of_the_game", "What the game is."},
        {"hint_about", "Who made this."},
        {"hint_install_game", "Install the game."},
        {"hint_exit", "Leave the menu."},
        {"hint_help", "Show the help."},
        {"hint_install_directx", "Install DirectX."},
        {"question_yes", "Yes"},
        {"question_no", "No"},
        {"are_you_sure_you_want_to_exit", "Leave the menu?"},
        {"about", "About"},
        {"install_game", "Install Game"},
        {"exit", "Exit"},
        {"help", "Help"},
        {"install_directx", "Install DirectX"},
        {"space_required", "Space Required:"},
        {"desc", "Desc:"},
        {"game_list", "Game List"},
    };
    QByteArray texts = "[settings]\n";
    for (const char* key : MenuTextKeys)
        texts += QByteArray(key) + "=" + shown.at(key) + "\n";
    folder.Write(QStringLiteral("menudata/menu.ini"), texts);
    folder.Write(QStringLiteral("menudata/menuhelp.txt"), "Pick a game from the list.\r\nThen press Install Game.\r\n");
    folder.Write(QStringLiteral("menudata/menuabout.txt"), "A test collection.\r\n");
    folder.Write(QStringLiteral("menudata/tarmislogo640480.bmp"), MakeBmp(640, 480, kLogoColour));
    folder.Write(QStringLiteral("menudata/tarmislogobanner.bmp"), MakeBmp(150, 52, kBannerColour));
    for (const char* cue : {"menudata/introsplash.wav", "menudata/database1.wav", "menudata/menuitem.wav"})
        folder.Write(QString::fromLatin1(cue), MakeWav(50));

    // Written out of order: the list sorts the titles.
    QByteArray catalogue;
    for (const Game& game : {kGames[2], kGames[0], kGames[1]}) {
        catalogue += QByteArray("[") + game.title + "]\n";
        catalogue += "size=12.5M\ntype=Puzzle\n";
        catalogue += QByteArray("path=./") + game.folder + "\n";
        catalogue += "info=about.txt\npic=screen.bmp\ninstaller=setup.exe\n\n";
        const QString base = QString::fromLatin1(game.folder) + QLatin1Char('/');
        folder.Write(base + QStringLiteral("about.txt"), QByteArray("All about ") + game.title + ".\r\n");
        folder.Write(base + QStringLiteral("screen.bmp"), MakeBmp(320, 240, game.colour));
        WriteInstaller(folder, base + QStringLiteral("setup.exe"), InstallMarker(game));
    }
    folder.Write(QStringLiteral("menudata/gamelistdb.ini"), catalogue);
}

} // namespace collection
} // namespace e2e
