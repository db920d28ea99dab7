#include "brokencollections.h"

#include "bmpfile.h"
#include "documentbytes.h"
#include "menutexts.h"
#include "peprogram.h"

#include <QFile>

#include <cstdlib>

namespace {

QByteArray MenuTexts(const QByteArray& extra = {}, const char* skipped = nullptr)
{
    QByteArray ini = "; the menu's texts\r\n[settings]\r\n";
    for (const char* key : MenuTextKeys) {
        if (skipped && qstrcmp(key, skipped) == 0)
            continue;
        ini += QByteArray(key) + "=Text of " + key + "\r\n";
    }
    return ini + extra;
}

const QByteArray ZetaSection = "[Zeta Quest]\r\nsize=12.5M\r\ntype=Action=Arcade\r\npath=./games/zeta\r\n"
                               "info=about.txt\r\npic=shot.bmp\r\ninstaller=setup.exe\r\n";

QByteArray Truncated(QByteArray bytes, int missing)
{
    bytes.chop(missing);
    return bytes;
}

QByteArray Png(int width, int height)
{
    return MakePicture(width, height, 0x00ff00, "PNG");
}

// A PNG whose header claims width x height pixels, with no pixels after it.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = Png(1, 1);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
}

} // namespace

QByteArray AlphaLines()
{
    return "size=1.5M\r\ntype=Puzzle\r\npath=./games/alpha\r\ninfo=about.txt\r\npic=shot.bmp\r\ninstaller=setup\r\n";
}

QByteArray AlphaLinesWith(const QByteArray& line, const QByteArray& replacement)
{
    QByteArray lines = AlphaLines();
    const qsizetype at = lines.indexOf(line + "\r\n");
    if (at < 0)
        std::abort(); // a mistake in the table
    return lines.replace(at, line.size(), replacement);
}

void WriteCatalogue(const TempFolder& folder, const QByteArray& alphaLines)
{
    folder.Write("menudata/gamelistdb.ini", ZetaSection + "\r\n[Alpha Run]\r\n" + alphaLines);
}

void WriteProgram(const TempFolder& folder, const QString& relative)
{
    // A copy of a real program: a script would be read by its interpreter
    // after the start, when the temporary folder may be gone.
    folder.Write(relative, {});
    folder.Remove(relative);
    if (!QFile::copy(QStringLiteral("/bin/true"), folder.Absolute(relative)))
        folder.Write(relative, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(folder.Absolute(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void WriteCleanCollection(const TempFolder& folder)
{
    folder.Write("menudata/menu.ini", MenuTexts());
    folder.Write("menudata/menuhelp.txt", "Pick a game and press Install Game.\r\n");
    folder.Write("menudata/menuabout.txt", "A collection for testing.\r\n");
    folder.Write("menudata/tarmislogo640480.bmp", MakeBmp(640, 480, 0x203040));
    folder.Write("menudata/tarmislogobanner.bmp", MakeBmp(150, 52, 0x405060));
    for (const char* cue : {"menudata/introsplash.wav", "menudata/database1.wav", "menudata/menuitem.wav"})
        folder.Write(cue, MakeWav());
    WriteProgram(folder, "menudata/dxinstall.exe");
    WriteCatalogue(folder, AlphaLines());
    folder.Write("games/alpha/about.txt", "Alpha Run: run.\r\n");
    folder.Write("games/alpha/shot.bmp", MakeBmp(320, 240, 0x00ff00));
    WriteProgram(folder, "games/alpha/setup.exe");
    folder.Write("games/zeta/about.txt", "Zeta Quest: quest.\r\n");
    folder.Write("games/zeta/shot.bmp", MakeBmp(320, 240, 0x0000ff));
    WriteProgram(folder, "games/zeta/setup.exe");
}

const std::vector<BrokenCollection>& BrokenCollections()
{
    using F = const TempFolder&;
    const Severity E = Severity::Error;
    const Severity W = Severity::Warning;
    const Severity N = Severity::Note;
    static const std::vector<BrokenCollection> cases = {
        // What the menu shows an error box for.
        {"description_missing", [](F f) { f.Remove("games/alpha/about.txt"); }, E, "missing-file", "Alpha Run",
         "./games/alpha/about.txt", 1},
        {"description_is_a_folder",
         [](F f) {
             f.Remove("games/alpha/about.txt");
             f.Write("games/alpha/about.txt/inside.txt", "x");
         },
         E, "not-a-file", "Alpha Run", "./games/alpha/about.txt", 1},
        {"description_too_large",
         [](F f) { f.Write("games/alpha/about.txt", QByteArray(8 * 1024 * 1024 + 1, 'a')); }, E, "too-large",
         "Alpha Run", "./games/alpha/about.txt", 1},
        {"help_missing", [](F f) { f.Remove("menudata/menuhelp.txt"); }, E, "missing-file", "",
         "./menudata/menuhelp.txt", 1},
        {"about_missing", [](F f) { f.Remove("menudata/menuabout.txt"); }, E, "missing-file", "",
         "./menudata/menuabout.txt", 1},
        {"screenshot_not_a_picture", [](F f) { f.Write("games/zeta/shot.bmp", "not a picture at all"); }, E,
         "not-a-picture", "Zeta Quest", "./games/zeta/shot.bmp", 1},
        {"screenshot_truncated",
         [](F f) { f.Write("games/zeta/shot.bmp", Truncated(MakeBmp(320, 240, 0xff0000), 4000)); }, E,
         "truncated-picture", "Zeta Quest", "./games/zeta/shot.bmp", 1},
        {"screenshot_too_large",
         [](F f) {
             f.Write("games/zeta/shot.bmp", QByteArray::fromStdString(WithClaimedBmpSize(
                                                MakeBmp(320, 240, 0xff0000).toStdString(), 20000, 20000)));
         },
         E, "too-large", "Zeta Quest", "./games/zeta/shot.bmp", 1},
        {"screenshot_png_too_large", [](F f) { f.Write("games/zeta/shot.bmp", PngClaiming(20000, 20000)); }, E,
         "too-large", "Zeta Quest", "./games/zeta/shot.bmp", 1},
        {"screenshot_png_truncated",
         [](F f) { f.Write("games/zeta/shot.bmp", Truncated(Png(320, 240), 100)); }, E, "truncated-picture",
         "Zeta Quest", "./games/zeta/shot.bmp", 1},
        {"splash_logo_missing", [](F f) { f.Remove("menudata/tarmislogo640480.bmp"); }, E, "missing-file", "",
         "./menudata/tarmislogo640480.bmp", 1},
        {"banner_not_a_picture", [](F f) { f.Write("menudata/tarmislogobanner.bmp", "BM"); }, E, "not-a-picture",
         "", "./menudata/tarmislogobanner.bmp", 1},
        {"path_too_long",
         [](F f) {
             WriteCatalogue(f, AlphaLinesWith("path=./games/alpha", "path=./games/" + QByteArray(250, 'x')));
         },
         E, "path-too-long", "Alpha Run", "./menudata/gamelistdb.ini", 1},
        {"path_with_nul",
         [](F f) { WriteCatalogue(f, AlphaLinesWith("info=about.txt", QByteArray("info=about", 10) + '\0' + ".txt")); },
         E, "path-nul", "Alpha Run", "./menudata/gamelistdb.ini", 1},
        // What the menu does not start.
        {"installer_missing", [](F f) { f.Remove("games/alpha/setup.exe"); }, E, "missing-program", "Alpha Run",
         "./games/alpha/setup", 1},
        {"installer_not_executable",
         [](F f) {
             QFile::setPermissions(f.Absolute("games/zeta/setup.exe"), QFile::ReadOwner | QFile::WriteOwner);
         },
         E, "not-executable", "Zeta Quest", "./games/zeta/setup.exe", 1},
        // Here batch files and Windows programs run through Wine: whether
        // there is one is told, and is no fault of the collection.
        {"batch_installer_runs_through_the_runner",
         [](F f) {
             qunsetenv("COMSPEC");
             f.Remove("games/alpha/setup.exe");
             WriteProgram(f, "games/alpha/setup.bat");
         },
         N, "windows-runner", "Alpha Run", "./games/alpha/setup", 0},
        {"batch_installer_name_cmd_would_expand",
         [](F f) {
             WriteCatalogue(f, AlphaLinesWith("installer=setup", "installer=set%up"));
             WriteProgram(f, "games/alpha/set%up.bat");
         },
         E, "batch-name", "Alpha Run", "./games/alpha/set%up", 1},
        {"installer_that_windows_takes_for_an_installer",
         [](F f) {
             f.Write("games/zeta/setup.exe", QByteArray::fromStdString(PeProgramBytes(true)));
             QFile::setPermissions(f.Absolute("games/zeta/setup.exe"),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         N, "asks-for-administrator", "Zeta Quest", "./games/zeta/setup.exe", 0},
        // Installers that are no programs: neither Windows nor the menu
        // starts them.
        {"installer_is_an_installer_package",
         [](F f) {
             WriteCatalogue(f, AlphaLinesWith("installer=setup", "installer=setup.msi"));
             f.Write("games/alpha/setup.msi", QByteArray::fromStdString(CompoundFileBytes(InstallerDatabaseClass())));
         },
         E, "installer-package", "Alpha Run", "./games/alpha/setup.msi", 1},
        {"installer_is_a_shortcut",
         [](F f) {
             WriteCatalogue(f, AlphaLinesWith("installer=setup", "installer=setup.lnk"));
             f.Write("games/alpha/setup.lnk",
                     QByteArray::fromStdString(ShellLinkBytes(HasRelativePath, CountedEightBit(".\\setup.exe"))));
         },
         E, "shortcut", "Alpha Run", "./games/alpha/setup.lnk", 1},
        {"installer_is_an_internet_shortcut",
         [](F f) {
             WriteCatalogue(f, AlphaLinesWith("installer=setup", "installer=setup.url"));
             f.Write("games/alpha/setup.url", "[InternetShortcut]\r\nURL=https://example.com/alpha\r\n");
         },
         E, "shortcut", "Alpha Run", "./games/alpha/setup.url", 1},
        {"directx_installer_missing", [](F f) { f.Remove("menudata/dxinstall.exe"); }, E, "missing-program", "",
         "./menudata/dxinstall.exe", 1},
        // What works, but probably not as meant.
        {"section_written_twice",
         [](F f) { WriteCatalogue(f, AlphaLines() + "\r\n[alpha run]\r\nsize=9M\r\n"); }, W, "duplicate-section",
         "Alpha Run", "./menudata/gamelistdb.ini", 0},
        {"key_written_twice", [](F f) { WriteCatalogue(f, AlphaLines() + "type=Arcade\r\n"); }, W, "duplicate-key",
         "Alpha Run", "./menudata/gamelistdb.ini", 0},
        {"key_missing", [](F f) { WriteCatalogue(f, AlphaLinesWith("size=1.5M", "")); }, W, "missing-key",
         "Alpha Run", "./menudata/gamelistdb.ini", 0},
        {"game_key_misspelt", [](F f) { WriteCatalogue(f, AlphaLines() + "instaler=setup.exe\r\n"); }, W,
         "unknown-key", "Alpha Run", "./menudata/gamelistdb.ini", 0, "installer"},
        {"menu_text_key_misspelt",
         [](F f) { f.Write("menudata/menu.ini", MenuTexts("hint_instal_game=Installs\r\n")); }, W, "unknown-key",
         "", "./menudata/menu.ini", 0, "hint_install_game"},
        {"menu_text_missing", [](F f) { f.Write("menudata/menu.ini", MenuTexts({}, "game_list")); }, W,
         "missing-menu-text", "", "./menudata/menu.ini", 0},
        {"menu_text_empty", [](F f) { f.Write("menudata/menu.ini", MenuTexts("help=\r\n", "help")); }, W, "empty-menu-text", "",
         "./menudata/menu.ini", 0},
        {"menu_texts_section_misspelt",
         [](F f) {
             QByteArray ini = MenuTexts();
             f.Write("menudata/menu.ini", ini.replace("[settings]", "[setings]"));
         },
         W, "missing-section", "", "./menudata/menu.ini", 0},
        {"menu_texts_missing", [](F f) { f.Remove("menudata/menu.ini"); }, W, "missing-file", "",
         "./menudata/menu.ini", 0},
        {"catalogue_missing", [](F f) { f.Remove("menudata/gamelistdb.ini"); }, W, "missing-file", "",
         "./menudata/gamelistdb.ini", 0},
        {"wave_undecodable", [](F f) { f.Write("menudata/menuitem.wav", "RIFF....WAVEjunk"); }, W, "default-sound",
         "", "./menudata/menuitem.wav", 0},
        {"wave_missing", [](F f) { f.Remove("menudata/introsplash.wav"); }, W, "default-sound", "",
         "./menudata/introsplash.wav", 0},
        {"name_by_letter_case", [](F f) { WriteCatalogue(f, AlphaLinesWith("pic=shot.bmp", "pic=Shot.BMP")); }, W,
         "name-case", "Alpha Run", "./games/alpha/Shot.BMP", 0},
        {"name_by_backslash",
         [](F f) { WriteCatalogue(f, AlphaLinesWith("path=./games/alpha", "path=.\\games\\alpha")); }, W,
         "name-backslash", "Alpha Run", ".\\games\\alpha/about.txt", 0},
        {"screenshot_wrong_size", [](F f) { f.Write("games/zeta/shot.bmp", MakeBmp(640, 480, 0x0000ff)); }, W,
         "picture-size", "Zeta Quest", "./games/zeta/shot.bmp", 0},
        {"mixed_encodings",
         [](F f) {
             f.Write("games/alpha/about.txt", "Caf\xc3\xa9 racer\r\n"); // UTF-8
             f.Write("games/zeta/about.txt", "Caf\xe9 quest\r\n");      // Windows-1252
         },
         W, "mixed-encodings", "", "", 0},
        {"title_with_no_break_space",
         [](F f) {
             f.Write("menudata/gamelistdb.ini",
                     "[Alpha Run\xc2\xa0]\r\n" + AlphaLines() + "[Zeta Quest]\r\n" + AlphaLines());
         },
         W, "title-blank", "Alpha Run\xc2\xa0", "./menudata/gamelistdb.ini", 0},
        {"title_with_control_character",
         [](F f) { f.Write("menudata/gamelistdb.ini", "[Alpha\x01Run]\r\n" + AlphaLines()); }, W, "title-control",
         "Alpha\x01Run", "./menudata/gamelistdb.ini", 0},
        {"section_without_name", [](F f) { WriteCatalogue(f, AlphaLines() + "[]\r\nsize=2M\r\n"); }, W,
         "unlisted-section", "", "./menudata/gamelistdb.ini", 0},
    };
    return cases;
}
