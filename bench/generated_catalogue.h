#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A large generated collection for benchmarks: a catalogue of invented games
// with the six keys a game record has and realistic values, written with CR LF
// line ends as a Windows editor writes them.

enum class CatalogueText {
    Ascii,       // plain ASCII titles
    Utf8,        // every seventh title with accented letters, in UTF-8
    Windows1252, // the same titles in Windows-1252
};

struct GeneratedCatalogue {
    QByteArray bytes;
    QStringList titles; // in file order
};

// About 140 bytes per game: 10,000 games make about 1.4 MB.
GeneratedCatalogue GenerateCatalogue(int games, CatalogueText text = CatalogueText::Ascii);

// The description of game index: 4 KB of text, CR LF line ends.
QByteArray GenerateDescription(int index);

// A 320 x 240 screenshot as a 24-bit Windows bitmap.
QByteArray GenerateScreenshot(int index);

// The game folder that the catalogue names for game index.
QString GeneratedGameFolder(int index);

// A temporary folder, the current folder while the object lives, holding
// ./menudata/gamelistdb.ini and, with gameFiles, each game's description and
// screenshot in its folder. The screenshots are hard links to one picture
// where the file system allows it, so 10,000 of them cost little disk.
class GeneratedCollection {
public:
    struct Options {
        int games = 10000;
        CatalogueText text = CatalogueText::Ascii;
        bool gameFiles = false;
    };

    explicit GeneratedCollection(const Options& options);
    ~GeneratedCollection();
    GeneratedCollection(const GeneratedCollection&) = delete;
    GeneratedCollection& operator=(const GeneratedCollection&) = delete;

    static QString CataloguePath() { return QStringLiteral("./menudata/gamelistdb.ini"); }
    const GeneratedCatalogue& Catalogue() const { return catalogue_; }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
    GeneratedCatalogue catalogue_;
};
