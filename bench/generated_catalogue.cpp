#include "generated_catalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>

#include <random>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const char* const Adjectives[] = {
    "Crimson", "Silent", "Forgotten", "Iron", "Golden", "Frozen", "Burning", "Hidden", "Savage", "Ancient",
    "Electric", "Shadow", "Emerald", "Broken", "Endless", "Galactic", "Midnight", "Rusty", "Stellar", "Thunder",
    "Twisted", "Velvet", "Wild", "Zero", "Atomic", "Brave", "Cosmic", "Dark", "Eternal", "Fallen",
    "Glass", "Haunted", "Infinite", "Jade", "Lost", "Mystic", "Neon", "Obsidian", "Phantom", "Quantum",
};

const char* const Nouns[] = {
    "Harbour", "Legion", "Frontier", "Kingdom", "Circuit", "Dungeon", "Empire", "Fortress", "Galaxy", "Highway",
    "Island", "Jungle", "Knight", "Labyrinth", "Mercenary", "Nebula", "Outpost", "Pilot", "Quest", "Rally",
    "Sabotage", "Tactics", "Uprising", "Voyage", "Warlord", "Xenon", "Yard", "Zeppelin", "Arena", "Blaster",
    "Citadel", "Drift", "Eclipse", "Fury", "Gambit", "Horizon", "Inferno", "Journey", "Kart", "Lancer",
    "Machine", "Nomad", "Odyssey", "Puzzle", "Raider", "Siege", "Tower", "Underworld", "Vortex", "Wizard",
};

const char* const Subtitles[] = {
    "", ": Special Edition", ": The Lost Chapters", " Deluxe", ": Gold Collection", " Remastered", ": Director's Cut",
    ": Return of the Fallen",
};

const char* const Types[] = {
    "Action", "Adventure", "Arcade", "Puzzle", "Racing", "Role-Playing", "Simulation", "Sports", "Strategy",
    "Action=Arcade", "Platform", "Shoot 'em up",
};

const char* const Words[] = {
    "the", "your", "ship", "crew", "must", "survive", "across", "twelve", "levels", "of", "danger", "and",
    "discovery", "while", "rivals", "close", "in", "from", "every", "side", "collect", "power-ups", "to", "upgrade",
    "weapons", "shields", "engines", "before", "final", "battle", "against", "an", "army", "machines",
};

QString Title(int index, CatalogueText text)
{
    constexpr int adjectives = std::size(Adjectives);
    constexpr int nouns = std::size(Nouns);
    constexpr int subtitles = std::size(Subtitles);
    // Distinct for every index: the parts are the digits of index.
    const int adjective = index % adjectives;
    const int noun = (index / adjectives) % nouns;
    const int subtitle = (index / (adjectives * nouns)) % subtitles;
    const int volume = index / (adjectives * nouns * subtitles) + 1;
    QString title = QStringLiteral("%1 %2 %3%4").arg(QLatin1String(Adjectives[adjective]), QLatin1String(Nouns[noun]))
                        .arg(volume)
                        .arg(QLatin1String(Subtitles[subtitle]));
    if (text != CatalogueText::Ascii && index % 7 == 0)
        title += QStringLiteral(" \u00C9dition Sp\u00E9ciale");
    return title;
}

QByteArray Encoded(const QString& line, CatalogueText text)
{
    if (text == CatalogueText::Windows1252) {
        QStringEncoder encoder("windows-1252");
        if (encoder.isValid())
            return encoder.encode(line);
        return line.toLatin1(); // the accents used are the same in Latin-1
    }
    return line.toUtf8();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void LinkOrCopy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
#endif
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy to " + to.toStdString());
}

} // namespace

QString GeneratedGameFolder(int index)
{
    return QStringLiteral("./games/game%1").arg(index, 5, 10, QLatin1Char('0'));
}

GeneratedCatalogue GenerateCatalogue(int games, CatalogueText text)
{
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> tenths(10, 20000);
    std::uniform_int_distribution<int> type(0, std::size(Types) - 1);
    GeneratedCatalogue catalogue;
    catalogue.bytes.reserve(games * 150);
    catalogue.titles.reserve(games);
    for (int i = 0; i < games; ++i) {
        const QString title = Title(i, text);
        catalogue.titles.append(title);
        const int size = tenths(random);
        catalogue.bytes += Encoded(QLatin1Char('[') + title + QLatin1String("]\r\n"), text);
        catalogue.bytes += QStringLiteral("size=%1.%2M\r\n").arg(size / 10).arg(size % 10).toLatin1();
        catalogue.bytes += QByteArray("type=") + Types[type(random)] + "\r\n";
        catalogue.bytes += "path=" + GeneratedGameFolder(i).toLatin1() + "\r\n";
        catalogue.bytes += "info=about.txt\r\n";
        catalogue.bytes += "pic=screenshot.bmp\r\n";
        catalogue.bytes += "installer=setup.exe\r\n";
        catalogue.bytes += "\r\n";
    }
    return catalogue;
}

QByteArray GenerateDescription(int index)
{
    std::mt19937 random(static_cast<unsigned>(index));
    std::uniform_int_distribution<int> word(0, std::size(Words) - 1);
    QByteArray text = Title(index, CatalogueText::Ascii).toLatin1() + "\r\n\r\n";
    QByteArray line;
    while (text.size() < 4096) {
        line += Words[word(random)];
        if (line.size() > 64) {
            text += line + "\r\n";
            line.clear();
        } else {
            line += ' ';
        }
    }
    text.truncate(4096 - 2);
    if (text.endsWith('\r'))
        text[text.size() - 1] = '.';
    text += "\r\n";
    return text;
}

QByteArray GenerateScreenshot(int index)
{
    QImage image(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = static_cast<uchar>(x + index);
            row[3 * x + 1] = static_cast<uchar>(y * 255 / 239);
            row[3 * x + 2] = static_cast<uchar>((x ^ y) + 7 * index);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw std::runtime_error("cannot encode the screenshot");
    return bytes;
}

GeneratedCollection::GeneratedCollection(const Options& options)
    : dir_(QDir::tempPath() + QLatin1String("/gamemenu-bench-XXXXXX")),
      previous_(QDir::currentPath()),
      catalogue_(GenerateCatalogue(options.games, options.text))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    QDir::setCurrent(dir_.path());
    WriteFile(CataloguePath(), catalogue_.bytes);
    if (!options.gameFiles)
        return;
    const QString shared = QStringLiteral("./screenshot.bmp");
    WriteFile(shared, GenerateScreenshot(0));
    for (int i = 0; i < options.games; ++i) {
        const QString folder = GeneratedGameFolder(i);
        WriteFile(folder + QLatin1String("/about.txt"), GenerateDescription(i));
        LinkOrCopy(shared, folder + QLatin1String("/screenshot.bmp"));
    }
}

GeneratedCollection::~GeneratedCollection()
{
    QDir::setCurrent(previous_);
}
