// Hostile and broken collections: the real menu in data folders that are each
// the small complete collection with one thing spoiled. Whatever a folder
// holds, the menu stays up and answers clicks, shows one error exactly where
// a load failed, keeps its memory bounded, starts only what it is asked to
// start, writes nothing, and ends with exit code 0 on Alt+F4.
#include "bmpfile.h"
#include "collection.h"
#include "filetree.h"
#include "menufixture.h"
#include "menutexts.h"
#include "processinfo.h"
#include "program.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace e2e;
using collection::kGames;

namespace {

// The bound on the menu's peak resident memory (VmHWM) in every case. The
// menu needs about 40 MiB on an intact collection; the worst case measured
// (lines of a megabyte in the catalogue) peaked at 124 MiB.
constexpr qint64 kMemoryBoundKiB = 300 * 1024;

const QString kErrorBoxTitle = QStringLiteral("gamemenu");
const QString kCatalogue = QStringLiteral("menudata/gamelistdb.ini");
// The band of the description area's second line: the help text has two
// lines, each description one.
const QRect kSecondLine(24, 312, 300, 9);

// ---- Building spoiled collections ------------------------------------------

QByteArray RandomBytes(qsizetype size, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; i += 4) {
        const std::uint32_t word = generator();
        std::memcpy(bytes.data() + i, &word, static_cast<size_t>(qMin<qsizetype>(4, size - i)));
    }
    return bytes;
}

// A file whose name is given as the file system's bytes (which need not be
// UTF-8), its folders created.
void WriteRaw(const TempFolder& folder, const std::string& relative, const QByteArray& bytes, bool executable = false)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(QFile::encodeName(folder.Path()).toStdString()) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    if (executable)
        fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
}

void WriteRawInstaller(const TempFolder& folder, const std::string& relative, const QString& marker)
{
    WriteRaw(folder, relative, MenuProgram::Get().Installer(marker), true);
}

// A game's folder as the collection writes one: description, screenshot of
// one colour and an installer leaving the marker "installed-<marker>".
void WriteGameFolder(const TempFolder& folder, const std::string& relative, unsigned colour, const char* marker,
                     const char* pic = "screen.bmp", const char* info = "about.txt",
                     const char* installer = "setup.exe")
{
    WriteRaw(folder, relative + "/" + info, "A game of the collection.\r\n");
    WriteRaw(folder, relative + "/" + pic, MakeBmp(320, 240, colour));
    WriteRawInstaller(folder, relative + "/" + installer, QStringLiteral("installed-") + QLatin1String(marker));
}

QByteArray Section(const QByteArray& title, const QByteArray& path, const QByteArray& info = "about.txt",
                   const QByteArray& pic = "screen.bmp", const QByteArray& installer = "setup.exe")
{
    return "[" + title + "]\r\nsize=1.0M\r\ntype=Puzzle\r\npath=" + path + "\r\ninfo=" + info + "\r\npic=" + pic
        + "\r\ninstaller=" + installer + "\r\n\r\n";
}

void AppendToCatalogue(const TempFolder& folder, const QByteArray& text)
{
    folder.Write(kCatalogue, folder.Read(kCatalogue) + text);
}

// A BMP whose header claims width x height pixels; only a few pixels follow.
QByteArray BmpClaiming(qint32 width, qint32 height)
{
    return QByteArray::fromStdString(WithClaimedBmpSize(MakeBmp(4, 4, 0x808080).toStdString(), width, height));
}

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// ---- The cases ---------------------------------------------------------------

enum class Action { ClickRow, InstallGame, Help, ExitBoxClosedByFrame };

// One step a user takes in the menu and what must follow.
struct Probe {
    const char* what = "";
    Action action = Action::ClickRow;
    int row = 0;
    // An error box must come, its message holding these texts (when given);
    // otherwise no error may be shown.
    bool fails = false;
    const char* errorFile = nullptr;
    const char* errorCause = nullptr;
    // Without an error: the screenshot area's colour afterwards (0xRRGGBB),
    // the marker file an asked-for installer leaves.
    std::optional<unsigned> colour{};
    const char* marker = nullptr;
};

struct StartupError {
    const char* file;
    const char* cause;
};

struct Case {
    const char* name = "";
    std::function<void(const TempFolder&)> spoil{};
    std::vector<StartupError> startupErrors{}; // in the order they show
    std::vector<Probe> probes{};
    // Cue files the built-in chime must stand in for.
    std::vector<const char*> replacedCues{};
    // The sound libraries, loaded while the menu runs, fail it: on Linux
    // libpulse and libsndfile are found but offer none of their functions;
    // under Wine winmm.dll cannot be loaded.
    bool brokenSoundLibraries = false;
    // Rows 0 to 2 of the list are the collection's three games.
    bool knownGames = true;
    // The menu window's title, as a pattern.
    const char* titlePattern = "E2E Menu";
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Colours of the added games' screenshots, and of files that must never show.
constexpr unsigned kIsleColour = 0x40c040;
constexpr unsigned kKilnColour = 0x8040c0;
constexpr unsigned kMarshColour = 0xc08040;
constexpr unsigned kDecoyColour = 0xffffff;

// A game folder whose name, written "./games/...", has the given length in
// bytes. With "/" and a file name of 9 bytes, 245 makes a composed path of
// 255 bytes, the most allowed, and 246 one of 256.
std::string LongFolder(int bytes)
{
    const int rest = bytes - 8; // "./games/"
    const int first = (rest - 1) / 2;
    return "games/" + std::string(static_cast<size_t>(first), 'a') + "/"
        + std::string(static_cast<size_t>(rest - 1 - first), 'b');
}

void SpoilRandomCatalogue(const TempFolder& folder)
{
    folder.Write(kCatalogue, RandomBytes(20 * 1024 * 1024, 20240611));
}

void SpoilManySections(const TempFolder& folder)
{
    QByteArray text;
    text.reserve(100000 * 110);
    for (int i = 0; i < 100000; ++i)
        text += Section("Grove " + QByteArray::number(i).rightJustified(6, '0'), "./games/blue");
    AppendToCatalogue(folder, text);
}

void SpoilLongLines(const TempFolder& folder)
{
    const QByteArray megabyte(1024 * 1024, 'x');
    folder.Write(kCatalogue, "; " + megabyte + "\r\n" + folder.Read(kCatalogue));
    QByteArray longType = Section("Dune Long Type", "./games/amber");
    longType.replace("type=Puzzle", "type=" + QByteArray(1024 * 1024, 'P'));
    AppendToCatalogue(folder, longType);
    AppendToCatalogue(folder, Section("Echo Long Info", "./games/amber", megabyte));
    AppendToCatalogue(folder, Section("Zz" + megabyte, "./games/blue"));
}

void SpoilNulAndInvalidUtf8(const TempFolder& folder)
{
    // NUL bytes and bytes that are not UTF-8 in names, keys and values; the
    // file as a whole is then read as Windows-1252.
    QByteArray text = Section(QByteArray("Dust\0Devil", 10), "./games/amber");
    text.replace("size=1.0M", QByteArray("size=1\0 2M\r\nty\0pe=ignored", 25));
    text.replace("type=Puzzle", "type=Puz\xff\xfezle");
    QByteArray ember = Section("Ember \xff\xfe\x80 Bytes", "./games/blue");
    ember.replace("type=Puzzle", "type=\x81\x8d\x8f\x90\x9d");
    text += ember;
    text += Section("Frost Nul Path", QByteArray("./games/cri\0mson", 16));
    text += Section("Gale Nul Info", "./games/crimson", QByteArray("about\0.txt", 10));
    AppendToCatalogue(folder, text);
}

QByteArray LongText(qsizetype bytes, const QByteArray& head)
{
    QByteArray text = head;
    while (text.size() < bytes)
        text += " and on";
    return text.left(bytes);
}

void SpoilHugeMenuTexts(const TempFolder& folder)
{
    QByteArray texts = "[settings]\r\n";
    for (const char* key : MenuTextKeys)
        texts += QByteArray(key) + "=" + LongText(100 * 1024, QByteArray(collection::kTitle) + " " + key) + "\r\n";
    folder.Write(QStringLiteral("menudata/menu.ini"), texts);
}

void SpoilSplashLogo(const TempFolder& folder)
{
    folder.Write(QStringLiteral("menudata/tarmislogo640480.bmp"), BmpClaiming(30000, 30000));
}

// Each cue cut short in a way of its own.
void SpoilCuesTruncated(const TempFolder& folder)
{
    folder.Write(QStringLiteral("menudata/introsplash.wav"), MakeWav(50).left(20)); // inside the header
    const QByteArray reveal = MakeWav(400);
    folder.Write(QStringLiteral("menudata/database1.wav"), reveal.left(reveal.size() / 2)); // inside the samples
    folder.Write(QStringLiteral("menudata/menuitem.wav"), MakeWav(50).left(44)); // header only
}

void SpoilCuesGarbage(const TempFolder& folder)
{
    folder.Write(QStringLiteral("menudata/introsplash.wav"), RandomBytes(64 * 1024, 1));
    // A RIFF wave file whose chunks are random bytes.
    folder.Write(QStringLiteral("menudata/database1.wav"), "RIFF" + Le32(8 * 1024 * 1024) + "WAVE"
                                                              + RandomBytes(1024 * 1024, 2));
    // A sound format chunk, then a data chunk claiming 4 GiB.
    const QByteArray format = MakeWav(50).mid(12, 24);
    folder.Write(QStringLiteral("menudata/menuitem.wav"), "RIFF" + Le32(0xfffffff0u) + "WAVE" + format + "data"
                                                             + Le32(0xffffffe0u) + RandomBytes(1024 * 1024, 3));
}

// Added games, rows 3 onwards, each broken in its own way (or made to work
// where the rules allow it).
void SpoilGames(const TempFolder& folder)
{
    QByteArray text;

    WriteGameFolder(folder, "games/dune", 0x000080, "dune");
    WriteRaw(folder, "games/dune/about.txt", QByteArray(50 * 1024 * 1024, 'D'));
    text += Section("Dune Huge Description", "./games/dune");

    WriteGameFolder(folder, "games/echo", 0x000080, "echo");
    WriteRaw(folder, "games/echo/screen.bmp", BmpClaiming(30000, 30000));
    text += Section("Echo Giant Screenshot", "./games/echo");

    WriteGameFolder(folder, "games/fjord", 0x000080, "fjord");
    WriteRaw(folder, "games/fjord/screen.bmp", MakeBmp(320, 240, 0x000080).left(40));
    text += Section("Fjord Cut Header", "./games/fjord");

    WriteGameFolder(folder, "games/glade", 0x000080, "glade");
    const QByteArray glade = MakeBmp(320, 240, 0x000080);
    WriteRaw(folder, "games/glade/screen.bmp", glade.left(glade.size() / 2));
    text += Section("Glade Cut Pixels", "./games/glade");

    WriteGameFolder(folder, "games/harbor", 0x000080, "harbor");
    WriteRaw(folder, "games/harbor/screen.bmp", "This is not a picture.\r\nIt only says so.\r\n");
    text += Section("Harbor Text Screenshot", "./games/harbor");

    // Composed paths of 255 bytes (allowed) and 256 bytes (refused). Cut to
    // 255 bytes, the longer ones would name decoys that must never be used.
    const std::string isle = LongFolder(245);
    WriteGameFolder(folder, isle, kIsleColour, "isle", "shot1.bmp");
    text += Section("Isle Path 255", "./" + QByteArray::fromStdString(isle), "about.txt", "shot1.bmp");
    const std::string jetty = LongFolder(246);
    WriteGameFolder(folder, jetty, 0x000080, "jetty", "shot1.bmp");
    WriteRaw(folder, jetty + "/about.tx", "A decoy.\r\n");
    WriteRaw(folder, jetty + "/shot1.bm", MakeBmp(320, 240, kDecoyColour));
    WriteRawInstaller(folder, jetty + "/setup.ex", QStringLiteral("installed-decoy"));
    text += Section("Jetty Path 256", "./" + QByteArray::fromStdString(jetty), "about.txt", "shot1.bmp");

    // Names written in another letter case make the menu look through the
    // folders, past entries with a line break or bytes that are not UTF-8.
    WriteGameFolder(folder, "games/kiln", kKilnColour, "kiln");
    for (const std::string decoy : {"ABOUT.TXT\n", "about\xff.txt"})
        WriteRaw(folder, "games/kiln/" + decoy, "A decoy.\r\n");
    for (const std::string decoy : {"SCREEN.BMP\n", "Screen\xff.bmp", "screen.bmp\r"})
        WriteRaw(folder, "games/kiln/" + decoy, MakeBmp(320, 240, kDecoyColour));
    for (const std::string decoy : {"SETUP.EXE\n", "setup\xff.exe", "setup\n.exe"})
        WriteRawInstaller(folder, "games/kiln/" + decoy, QStringLiteral("installed-decoy"));
    WriteGameFolder(folder, "games/KILN\n", kDecoyColour, "decoy");
    WriteGameFolder(folder, "games/K\xefLN", kDecoyColour, "decoy");
    text += Section("Kiln Odd Names", "./Games/KILN", "ABOUT.TXT", "SCREEN.BMP", "SETUP");

    // A folder named in Windows-1252 bytes, as copied from an old disc: the
    // catalogue's name for it is read as text and looked up in UTF-8.
    WriteGameFolder(folder, "games/lagoon-\xe9t\xe9", 0x000080, "lagoon");
    text += Section("Lagoon Raw Bytes", "./games/lagoon-\xe9t\xe9");
    // The same catalogue bytes name a folder whose name is UTF-8.
    WriteGameFolder(folder, "games/marsh-caf\xc3\xa9", kMarshColour, "marsh");
    text += Section("Marsh Caf\xe9", "./games/marsh-caf\xe9");

    AppendToCatalogue(folder, text);
}

// Named pipes where the catalogue names a description and a screenshot.
void SpoilWithPipes(const TempFolder& folder)
{
    WriteGameFolder(folder, "games/pipe", 0x000080, "pipe");
    WriteGameFolder(folder, "games/tube", 0x000080, "tube");
    for (const char* name : {"games/pipe/about.txt", "games/tube/screen.bmp"}) {
        const QByteArray path = QFile::encodeName(folder.Absolute(QString::fromLatin1(name)));
        QFile::remove(QString::fromLatin1(path));
        if (::mkfifo(path.constData(), 0644) != 0)
            throw std::runtime_error("cannot make the pipe " + path.toStdString());
    }
    AppendToCatalogue(folder, Section("Pipe Description", "./games/pipe") + Section("Tube Screenshot", "./games/tube"));
}

std::vector<Case> Cases()
{
    const unsigned amber = kGames[0].colour;
    const unsigned blue = kGames[1].colour;
    const unsigned crimson = kGames[2].colour;
    return {
        {.name = "RandomCatalogue",
         .spoil = SpoilRandomCatalogue,
         // The sections of random bytes hold no "path" or "info": each
         // composes "/", a folder, which fails to load as a description.
         .probes = {{.what = "first garbage title", .row = 0, .fails = true, .errorFile = "\"/\""},
                    {.what = "sixth garbage title", .row = 5, .fails = true, .errorFile = "\"/\""},
                    {.what = "help after the garbage", .action = Action::Help}},
         .knownGames = false},
        {.name = "HundredThousandSections",
         .spoil = SpoilManySections,
         .probes = {{.what = "a generated title", .row = 3, .colour = blue},
                    {.what = "a title of the collection", .row = 0, .colour = amber},
                    {.what = "another generated title", .row = 16, .colour = blue}}},
        {.name = "MegabyteLines",
         .spoil = SpoilLongLines,
         .probes = {{.what = "type of 1 MB", .row = 3, .colour = amber},
                    {.what = "description name of 1 MB",
                     .row = 4,
                     .fails = true,
                     .errorFile = "./games/amber/xxxx",
                     .errorCause = "longer than 255"},
                    {.what = "title of 1 MB", .row = 5, .colour = blue}}},
        {.name = "NulAndInvalidUtf8",
         .spoil = SpoilNulAndInvalidUtf8,
         .probes = {{.what = "NUL in the title and a size, not UTF-8 in the type", .row = 3, .colour = amber},
                    {.what = "title not UTF-8", .row = 4, .colour = blue},
                    {.what = "NUL in the path", .row = 5, .fails = true, .errorCause = "NUL character"},
                    {.what = "NUL in the description's name", .row = 6, .fails = true, .errorCause = "NUL character"}}},
        {.name = "HugeMenuTexts",
         .spoil = SpoilHugeMenuTexts,
         .probes = {{.what = "a title", .row = 1, .colour = blue},
                    {.what = "help", .action = Action::Help},
                    {.what = "exit box with huge texts", .action = Action::ExitBoxClosedByFrame}},
         .titlePattern = "E2E Menu title.*"},
        {.name = "HugeSplashLogo",
         .spoil = SpoilSplashLogo,
         .startupErrors = {{"./menudata/tarmislogo640480.bmp", "too large"}},
         .probes = {{.what = "a title", .row = 2, .colour = crimson}}},
        {.name = "TruncatedCues",
         .spoil = SpoilCuesTruncated,
         .probes = {{.what = "a title", .row = 0, .colour = amber}, {.what = "help", .action = Action::Help}},
         .replacedCues = {"./menudata/introsplash.wav"}},
        {.name = "GarbageCues",
         .spoil = SpoilCuesGarbage,
         .probes = {{.what = "a title", .row = 0, .colour = amber}, {.what = "help", .action = Action::Help}},
         .replacedCues = {"./menudata/introsplash.wav", "./menudata/database1.wav", "./menudata/menuitem.wav"}},
        {.name = "BrokenSoundLibraries",
         .spoil = [](const TempFolder&) {},
         .probes = {{.what = "a title", .row = 0, .colour = amber}, {.what = "help", .action = Action::Help}},
         .replacedCues = {"./menudata/introsplash.wav", "./menudata/database1.wav", "./menudata/menuitem.wav"},
         .brokenSoundLibraries = true},
        {.name = "SpoiledGames",
         .spoil = SpoilGames,
         .probes =
             {{.what = "description of 50 MB",
               .row = 3,
               .fails = true,
               .errorFile = "./games/dune/about.txt",
               .errorCause = "too large"},
              {.what = "screenshot claiming 30000 x 30000",
               .row = 4,
               .fails = true,
               .errorFile = "./games/echo/screen.bmp",
               .errorCause = "too large"},
              {.what = "screenshot cut in its header",
               .row = 5,
               .fails = true,
               .errorFile = "./games/fjord/screen.bmp",
               .errorCause = "truncated"},
              {.what = "screenshot cut in its pixels",
               .row = 6,
               .fails = true,
               .errorFile = "./games/glade/screen.bmp",
               .errorCause = "truncated"},
              {.what = "screenshot that is text",
               .row = 7,
               .fails = true,
               .errorFile = "./games/harbor/screen.bmp",
               .errorCause = "Unsupported image format"},
              {.what = "paths of 255 bytes", .row = 8, .colour = kIsleColour},
              {.what = "installer path of 255 bytes", .action = Action::InstallGame, .marker = "installed-isle"},
              {.what = "paths of 256 bytes", .row = 9, .fails = true, .errorCause = "longer than 255"},
              {.what = "installer path of 256 bytes",
               .action = Action::InstallGame,
               .fails = true,
               .errorFile = "setup.exe",
               .errorCause = "longer than 255"},
              {.what = "names past line breaks and bytes not UTF-8", .row = 10, .colour = kKilnColour},
              {.what = "installer past line breaks and bytes not UTF-8",
               .action = Action::InstallGame,
               .marker = "installed-kiln"},
              {.what = "folder named in Windows-1252 bytes",
               .row = 11,
               .fails = true,
               .errorFile = "./games/lagoon-",
               .errorCause = "No such file"},
              {.what = "Windows-1252 catalogue naming a UTF-8 folder", .row = 12, .colour = kMarshColour}}},
        {.name = "NamedPipes",
         .spoil = SpoilWithPipes,
         .probes = {{.what = "description that is a named pipe",
                     .row = 3,
                     .fails = true,
                     .errorFile = "./games/pipe/about.txt"},
                    {.what = "screenshot that is a named pipe",
                     .row = 4,
                     .fails = true,
                     .errorFile = "./games/tube/screen.bmp"}}},
    };
}

// ---- The run ----------------------------------------------------------------

class E2eBadInput : public MenuFixture, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        // Qt cannot remove files whose names are not UTF-8: empty the folder
        // by the names' bytes first.
        menu.reset();
        SetBelowWritable(folder.Path(), true);
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path base(QFile::encodeName(folder.Path()).toStdString());
        for (const fs::directory_entry& entry : fs::directory_iterator(base, error))
            fs::remove_all(entry.path(), error);
    }

    // The places where a program keeps settings and caches, each an empty
    // folder of its own, and a runtime folder and a session bus address as a
    // desktop session has them. Without the last two, libraries under the
    // menu act on their own: Qt's accessibility bridge forks to autolaunch a
    // D-Bus daemon, and the sound library links a runtime folder of /tmp
    // into XDG_CONFIG_HOME.
    QProcessEnvironment SessionEnvironment()
    {
        QProcessEnvironment environment;
        const QDir base(sessionDirs_.path());
        for (const char* name : {"home/.config", "config", "data", "cache", "runtime"})
            base.mkpath(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), base.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), base.filePath(QStringLiteral("cache")));
        QFile::setPermissions(base.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), base.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + base.filePath(QStringLiteral("runtime/no-bus")));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("menu.sound.debug=true"));
        return environment;
    }

    TreeListing SettingsListing() const
    {
        TreeListing all;
        for (const char* name : {"home", "config", "data", "cache"}) {
            for (const auto& [path, what] : ListTree(QDir(sessionDirs_.path()).filePath(QString::fromLatin1(name))))
                all[std::string(name) + "/" + path] = what;
        }
        return all;
    }

    // The messages of the errors shown so far, in order. The log quotes
    // each one, with a backslash before quotes and backslashes.
    QStringList ErrorsShown()
    {
        static const QRegularExpression line(QStringLiteral("error shown: \"(.*)\"$"),
                                             QRegularExpression::MultilineOption);
        static const QRegularExpression escaped(QStringLiteral("\\\\([\"\\\\])"));
        QStringList errors;
        auto it = line.globalMatch(menu->Log());
        while (it.hasNext())
            errors << it.next().captured(1).replace(escaped, QStringLiteral("\\1"));
        return errors;
    }

    bool Dismiss(WindowId box)
    {
        return session.Activate(box) && session.Key(QStringLiteral("Return")) && menu->WaitForWindowGone(box);
    }

    // Dismisses the error boxes that come before the menu window, and gives
    // that window.
    std::optional<WindowId> MenuWindowPastErrors(const Case& c)
    {
        const QRegularExpression menuTitle(QRegularExpression::anchoredPattern(QString::fromLatin1(c.titlePattern)));
        for (int boxes = 0; boxes < 10; ++boxes) {
            std::optional<WindowId> box;
            std::optional<WindowId> main;
            PollUntil(
                [&] {
                    for (WindowId window : session.VisibleWindows(menu->Pid())) {
                        const QString name = session.WindowName(window);
                        if (name == kErrorBoxTitle)
                            box = window;
                        else if (menuTitle.match(name).hasMatch())
                            main = window;
                    }
                    return box || main;
                },
                20000, 100);
            if (main && !box)
                return main;
            if (!box)
                break;
            if (!Dismiss(*box)) {
                ADD_FAILURE() << "Return did not dismiss a start-up error box";
                return std::nullopt;
            }
        }
        ADD_FAILURE() << "no menu window; the menu logged:\n" << menu->Log().toStdString();
        return std::nullopt;
    }

    static bool ShowsHelp(const QImage& shot) { return Share(shot, kSecondLine, IsLimeText) > 0.02; }

    // A click still works: a game of the collection whose screenshot is not
    // showing now shows it, or, without such games or where the selected
    // game must stay, Help shows its text again.
    void ExpectResponsive(WindowId window, const Case& c, bool keepSelection)
    {
        ASSERT_TRUE(session.Activate(window));
        if (!c.knownGames || keepSelection) {
            ASSERT_TRUE(session.Click(window, layout::kHelp.center()));
            const QImage shot = session.WaitForScreenshot(window, [&](const QImage& s) { return ShowsHelp(s); });
            EXPECT_TRUE(ShowsHelp(shot)) << "Help did not show the help text again";
            return;
        }
        const QImage now = session.Screenshot(window);
        for (int row = 0; row < 3; ++row) {
            if (ShareOfColour(now, layout::kScreenshotPanel, kGames[row].colour) == 1.0)
                continue;
            ASSERT_TRUE(session.Click(window, layout::ListRow(row).center()));
            const QImage shot = WaitForColour(window, layout::kScreenshotPanel, kGames[row].colour);
            EXPECT_DOUBLE_EQ(ShareOfColour(shot, layout::kScreenshotPanel, kGames[row].colour), 1.0)
                << "a click on " << kGames[row].title << " did not show its screenshot";
            return;
        }
    }

    void Act(WindowId window, const Probe& probe)
    {
        ASSERT_TRUE(session.Activate(window));
        switch (probe.action) {
        case Action::ClickRow:
            ASSERT_TRUE(session.Click(window, layout::ListRow(probe.row).center()));
            break;
        case Action::InstallGame:
            ASSERT_TRUE(session.Click(window, layout::kInstallGame.center()));
            break;
        case Action::Help:
            ASSERT_TRUE(session.Click(window, layout::kHelp.center()));
            break;
        case Action::ExitBoxClosedByFrame: {
            const int closed = menu->CountInLog(QStringLiteral("modal box closed"));
            ASSERT_TRUE(session.Click(window, layout::kExit.center()));
            ASSERT_TRUE(menu->WaitForLog(QStringLiteral("modal box shown")));
            const auto box = menu->WaitForNewWindow({window});
            ASSERT_TRUE(box) << "no exit box";
            ASSERT_TRUE(session.Activate(*box));
            ASSERT_TRUE(session.Key(QStringLiteral("alt+F4")));
            ASSERT_TRUE(PollUntil(
                [&] { return menu->CountInLog(QStringLiteral("modal box closed")) > closed; }, 10000))
                << "Alt+F4 did not close the exit box";
            EXPECT_TRUE(menu->WaitForWindowGone(*box));
            break;
        }
        }
    }

    void RunProbe(WindowId window, const Probe& probe, const Case& c, bool keepSelection)
    {
        const qsizetype errorsBefore = ErrorsShown().size();
        Act(window, probe);
        if (HasFatalFailure())
            return;
        if (probe.fails) {
            const auto box = menu->WaitForWindow(kErrorBoxTitle);
            ASSERT_TRUE(box) << "no error box; the menu logged:\n" << menu->Log().toStdString();
            const QStringList errors = ErrorsShown();
            ASSERT_EQ(errors.size(), errorsBefore + 1) << errors.join(QLatin1Char('\n')).toStdString();
            const QString shown = errors.back();
            if (probe.errorFile) {
                EXPECT_TRUE(shown.contains(QString::fromUtf8(probe.errorFile))) << shown.left(400).toStdString();
            }
            if (probe.errorCause) {
                EXPECT_TRUE(shown.contains(QString::fromUtf8(probe.errorCause))) << shown.left(400).toStdString();
            }
            ASSERT_TRUE(Dismiss(*box)) << "Return did not dismiss the error box";
            ExpectResponsive(window, c, keepSelection);
            EXPECT_EQ(ErrorsShown().size(), errorsBefore + 1) << "the error was not shown exactly once";
            return;
        }
        if (probe.colour) {
            const QImage shot = WaitForColour(window, layout::kScreenshotPanel, *probe.colour);
            EXPECT_DOUBLE_EQ(ShareOfColour(shot, layout::kScreenshotPanel, *probe.colour), 1.0)
                << "the screenshot did not show";
        }
        if (probe.marker) {
            EXPECT_TRUE(PollUntil([&] { return QFile::exists(folder.Absolute(QString::fromLatin1(probe.marker))); },
                                  15000))
                << "the installer left no marker; the menu logged:\n"
                << menu->Log().toStdString();
        }
        if (probe.action == Action::Help) {
            const QImage shot = session.WaitForScreenshot(window, [&](const QImage& s) { return ShowsHelp(s); });
            EXPECT_TRUE(ShowsHelp(shot)) << "Help did not show the help text";
        }
        const QStringList errors = ErrorsShown();
        EXPECT_EQ(errors.size(), errorsBefore) << "an error where nothing failed: "
                                               << errors.mid(errorsBefore).join(QLatin1Char('\n')).toStdString();
        if (errors.size() > errorsBefore) {
            if (const auto box = menu->WaitForWindow(kErrorBoxTitle, 2000))
                Dismiss(*box);
        }
    }

    // The marker files that installers left in the collection's folder.
    QStringList Markers() const
    {
        QStringList markers = QDir(folder.Path()).entryList({QStringLiteral("installed-*")}, QDir::Files);
        if (QFile::exists(folder.Absolute(QString::fromLatin1(collection::kDirectXMarker))))
            markers << QString::fromLatin1(collection::kDirectXMarker);
        return markers;
    }

    QTemporaryDir sessionDirs_;
};

TEST_P(E2eBadInput, StaysUpShowsErrorsWhereLoadsFailStartsNothingWritesNothing)
{
    const Case& c = GetParam();
    ASSERT_TRUE(sessionDirs_.isValid());
    collection::Write(folder);
    collection::WriteDirectXInstaller(folder);
    c.spoil(folder);
    // The collection's own folder, the menu's current folder, stays writable:
    // an installer started by mistake leaves its marker there.
    SetBelowWritable(folder.Path(), false);
    const TreeListing treeBefore = ListTree(folder.Path());
    QProcessEnvironment environment = SessionEnvironment();
    if (c.brokenSoundLibraries) {
        if (MenuProgram::Get().UnderWine())
            environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winmm=d"));
        else
            environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(GAMEMENU_BROKEN_SOUND_LIBRARIES));
    }
    const TreeListing settingsBefore = SettingsListing();

    QElapsedTimer clock;
    clock.start();
    menu = std::make_unique<MenuRun>(session, folder.Path(), environment);
    const qint64 pid = menu->Pid();
    const auto window = MenuWindowPastErrors(c);
    ASSERT_TRUE(window);

    // Exactly the start-up errors expected, each naming its file and cause.
    const QStringList startup = ErrorsShown();
    ASSERT_EQ(startup.size(), static_cast<qsizetype>(c.startupErrors.size()))
        << startup.join(QLatin1Char('\n')).left(2000).toStdString();
    for (size_t i = 0; i < c.startupErrors.size(); ++i) {
        EXPECT_TRUE(startup[i].contains(QString::fromUtf8(c.startupErrors[i].file))) << startup[i].toStdString();
        EXPECT_TRUE(startup[i].contains(QString::fromUtf8(c.startupErrors[i].cause))) << startup[i].toStdString();
    }
    ASSERT_TRUE(menu->WaitForLog(QStringLiteral("menu revealed"), 20000)) << menu->Log().left(4000).toStdString();
    // The reveal is logged before it is painted.
    session.WaitForScreenshot(*window, [&](const QImage& s) { return ShowsHelp(s); });

    // For the record: the peak so far after each step, and how long the step took.
    QStringList peaks;
    auto notePeak = [&](const char* after) {
        if (const auto peak = PeakResidentKiB(pid))
            peaks << QStringLiteral("%1 MiB after %2 [%3 s]")
                         .arg(*peak / 1024)
                         .arg(QString::fromUtf8(after))
                         .arg(double(clock.restart()) / 1000, 0, 'f', 1);
    };
    notePeak("start, splash and reveal");
    for (size_t i = 0; i < c.probes.size(); ++i) {
        const Probe& probe = c.probes[i];
        SCOPED_TRACE(probe.what);
        // Install Game acts on the game selected before it.
        const bool nextInstalls = i + 1 < c.probes.size() && c.probes[i + 1].action == Action::InstallGame;
        RunProbe(*window, probe, c, nextInstalls);
        if (HasFatalFailure())
            return; // the steps after it would only fail the same way
        ASSERT_TRUE(menu->Running()) << "the menu ended; it logged:\n" << menu->Log().left(4000).toStdString();
        notePeak(probe.what);
    }

    // The Windows program leaves broken and missing cues to PlaySoundW,
    // which plays the system's default sound for them on Windows; Wine plays
    // nothing. That is checked by reading.
    const QString log = menu->Log();
    for (const char* cue : MenuProgram::Get().UnderWine() ? std::vector<const char*>{} : c.replacedCues)
        EXPECT_TRUE(log.contains(QStringLiteral("default sound replaces %1").arg(QString::fromLatin1(cue))))
            << "no chime for " << cue << "; the menu logged:\n"
            << log.toStdString();
    if (c.brokenSoundLibraries) {
        const std::vector<const char*> said = MenuProgram::Get().UnderWine()
            ? std::vector<const char*>{"the system's winmm.dll cannot be loaded"}
            : std::vector<const char*>{"cannot load libpulse.so.0", "cannot load libsndfile.so.1"};
        for (const char* what : said)
            EXPECT_EQ(menu->CountInLog(QString::fromLatin1(what)), 1) << log.toStdString();
    }

    const std::optional<qint64> peak = PeakResidentKiB(pid);
    ASSERT_TRUE(peak) << "no VmHWM for the menu";
#ifndef GAMEMENU_SANITIZED
    // The bound is the real program's: an instrumented one keeps freed memory
    // in quarantine and adds its own bookkeeping.
    EXPECT_LE(*peak, kMemoryBoundKiB) << peaks.join(QStringLiteral("; ")).toStdString();
#endif
    RecordProperty("peak_kib", static_cast<int>(*peak));
    std::cout << "[ PEAK     ] " << c.name << ": " << *peak / 1024 << " MiB ("
              << peaks.join(QStringLiteral("; ")).toStdString() << ")\n";

    // Started installers end at once; the menu reaps them.
    std::vector<qint64> children;
    EXPECT_TRUE(PollUntil([&] { return (children = ChildProcesses(pid)).empty(); }, 5000))
        << "the menu has " << children.size() << " child processes";

    EXPECT_EQ(CloseWithAltF4(*window), 0);

    // Only the installers asked for ran, and only they left a trace.
    QStringList expectedMarkers;
    for (const Probe& probe : c.probes) {
        if (probe.marker)
            expectedMarkers << QString::fromLatin1(probe.marker);
    }
    expectedMarkers.sort();
    QStringList markers = Markers();
    markers.sort();
    EXPECT_EQ(markers.join(QStringLiteral(", ")).toStdString(),
              expectedMarkers.join(QStringLiteral(", ")).toStdString());
    EXPECT_EQ(menu->CountInLog(QStringLiteral("menu.process: started")), expectedMarkers.size())
        << menu->Log().toStdString();

    // Nothing else changed in the collection's tree, nor where settings go.
    QStringList changes = TreeChanges(treeBefore, ListTree(folder.Path()));
    changes.removeIf([&](const QString& change) {
        for (const QString& marker : expectedMarkers) {
            if (change.startsWith(QStringLiteral("new: ") + marker + QLatin1Char(' ')))
                return true;
        }
        return !expectedMarkers.isEmpty() && change.startsWith(QStringLiteral("changed: . ("));
    });
    EXPECT_TRUE(changes.isEmpty()) << changes.join(QLatin1Char('\n')).toStdString();
    const QStringList settingsChanges = TreeChanges(settingsBefore, SettingsListing());
    EXPECT_TRUE(settingsChanges.isEmpty()) << settingsChanges.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Collections, E2eBadInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
