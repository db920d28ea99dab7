#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A large generated collection for benchmarks: a catalogue of invented games
// with the six keys a game record has and realistic values, written with CR LF
// line ends as a Windows editor writes them.

enum class CatalogueText {
    Ascii,       // plain ASCII titles
    Utf8,        // every seventh title with accented letters, in UTF-8
    Windows1252, // the same titles in Windows-1252
};

struct GeneratedCatalogue {
    std::string bytes;
    std::vector<std::string> titles; // in file order, UTF-8
};

// About 140 bytes per game: 10,000 games make about 1.4 MB.
GeneratedCatalogue GenerateCatalogue(int games, CatalogueText text = CatalogueText::Ascii);

// The description of game index: 4 KB of text, CR LF line ends.
std::string GenerateDescription(int index);

// A 320 x 240 screenshot as a 24-bit Windows bitmap.
std::string GenerateScreenshot(int index);

// The game folder that the catalogue names for game index.
std::string GeneratedGameFolder(int index);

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

    static std::string CataloguePath() { return "./menudata/gamelistdb.ini"; }
    const GeneratedCatalogue& Catalogue() const { return catalogue_; }
    std::string Path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    GeneratedCatalogue catalogue_;
};
