#include "generated_catalogue.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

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

std::string Title(int index, CatalogueText text)
{
    constexpr int adjectives = std::size(Adjectives);
    constexpr int nouns = std::size(Nouns);
    constexpr int subtitles = std::size(Subtitles);
    // Distinct for every index: the parts are the digits of index.
    const int adjective = index % adjectives;
    const int noun = (index / adjectives) % nouns;
    const int subtitle = (index / (adjectives * nouns)) % subtitles;
    const int volume = index / (adjectives * nouns * subtitles) + 1;
    std::string title = std::string(Adjectives[adjective]) + " " + Nouns[noun] + " " + std::to_string(volume)
                        + Subtitles[subtitle];
    if (text != CatalogueText::Ascii && index % 7 == 0)
        title += " \xC3\x89" "dition Sp\xC3\xA9" "ciale";
    return title;
}

// The accents used are the same in Windows-1252 as in Latin-1: one byte for
// each two-byte UTF-8 sequence.
std::string Encoded(const std::string& line, CatalogueText text)
{
    if (text != CatalogueText::Windows1252)
        return line;
    std::string bytes;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0xC0 && i + 1 < line.size())
            bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(line[++i]) & 0x3F));
        else
            bytes += static_cast<char>(c);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

void LinkOrCopy(const std::string& from, const std::string& to)
{
    fs::create_directories(fs::path(to).parent_path());
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (!error)
        return;
    if (!fs::copy_file(from, to, error))
        throw std::runtime_error("cannot copy to " + to);
}

void AppendLe(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string GeneratedGameFolder(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "./games/game%05d", index);
    return name;
}

GeneratedCatalogue GenerateCatalogue(int games, CatalogueText text)
{
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> tenths(10, 20000);
    std::uniform_int_distribution<int> type(0, std::size(Types) - 1);
    GeneratedCatalogue catalogue;
    catalogue.bytes.reserve(static_cast<std::size_t>(games) * 150);
    catalogue.titles.reserve(static_cast<std::size_t>(games));
    for (int i = 0; i < games; ++i) {
        const std::string title = Title(i, text);
        catalogue.titles.push_back(title);
        const int size = tenths(random);
        catalogue.bytes += Encoded("[" + title + "]\r\n", text);
        catalogue.bytes += "size=" + std::to_string(size / 10) + "." + std::to_string(size % 10) + "M\r\n";
        catalogue.bytes += std::string("type=") + Types[type(random)] + "\r\n";
        catalogue.bytes += "path=" + GeneratedGameFolder(i) + "\r\n";
        catalogue.bytes += "info=about.txt\r\n";
        catalogue.bytes += "pic=screenshot.bmp\r\n";
        catalogue.bytes += "installer=setup.exe\r\n";
        catalogue.bytes += "\r\n";
    }
    return catalogue;
}

std::string GenerateDescription(int index)
{
    std::mt19937 random(static_cast<unsigned>(index));
    std::uniform_int_distribution<int> word(0, std::size(Words) - 1);
    std::string text = Title(index, CatalogueText::Ascii) + "\r\n\r\n";
    std::string line;
    while (text.size() < 4096) {
        line += Words[word(random)];
        if (line.size() > 64) {
            text += line + "\r\n";
            line.clear();
        } else {
            line += ' ';
        }
    }
    text.resize(4096 - 2);
    if (text.back() == '\r')
        text.back() = '.';
    text += "\r\n";
    return text;
}

std::string GenerateScreenshot(int index)
{
    constexpr int width = 320;
    constexpr int height = 240;
    constexpr int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    AppendLe(bytes, 54 + rowBytes * height, 4);
    AppendLe(bytes, 0, 4);
    AppendLe(bytes, 54, 4);
    AppendLe(bytes, 40, 4);
    AppendLe(bytes, width, 4);
    AppendLe(bytes, height, 4);
    AppendLe(bytes, 1, 2);
    AppendLe(bytes, 24, 2);
    AppendLe(bytes, 0, 4); // uncompressed
    AppendLe(bytes, rowBytes * height, 4);
    AppendLe(bytes, 2835, 4);
    AppendLe(bytes, 2835, 4);
    AppendLe(bytes, 0, 4);
    AppendLe(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) { // bottom up
        for (int x = 0; x < width; ++x) {
            bytes += static_cast<char>(static_cast<unsigned char>((x ^ y) + 7 * index)); // blue
            bytes += static_cast<char>(static_cast<unsigned char>(y * 255 / 239));        // green
            bytes += static_cast<char>(static_cast<unsigned char>(x + index));            // red
        }
        bytes.append(rowBytes - width * 3, '\0');
    }
    return bytes;
}

GeneratedCollection::GeneratedCollection(const Options& options)
    : previous_(fs::current_path()),
      catalogue_(GenerateCatalogue(options.games, options.text))
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("gamemenu-bench-" + std::to_string(random() % 1000000000000ULL));
        if (fs::create_directory(candidate))
            dir_ = candidate;
    }
    if (dir_.empty())
        throw std::runtime_error("cannot create a temporary folder");
    fs::current_path(dir_);
    WriteFile(CataloguePath(), catalogue_.bytes);
    if (!options.gameFiles)
        return;
    const std::string shared = "./screenshot.bmp";
    WriteFile(shared, GenerateScreenshot(0));
    for (int i = 0; i < options.games; ++i) {
        const std::string folder = GeneratedGameFolder(i);
        WriteFile(folder + "/about.txt", GenerateDescription(i));
        LinkOrCopy(shared, folder + "/screenshot.bmp");
    }
}

GeneratedCollection::~GeneratedCollection()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}
