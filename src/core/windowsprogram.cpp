#include "windowsprogram.h"

#include "bytes.h"
#include "unicode.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct Section {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    std::uint32_t fileOffset = 0;
};

// The resources lie in the file's sections by their addresses in memory.
class ProgramImage {
public:
    ProgramImage(const FileReader& read, std::vector<Section> sections) : read_(read), sections_(std::move(sections)) {}

    std::string ReadAt(std::uint32_t address, std::uint32_t size) const
    {
        for (const Section& section : sections_) {
            if (address >= section.address && address - section.address < section.size) {
                const std::uint32_t within = address - section.address;
                const std::uint32_t available = std::min(size, section.size - within);
                return read_(std::uint64_t{section.fileOffset} + within, available);
            }
        }
        return {};
    }

private:
    const FileReader& read_;
    std::vector<Section> sections_;
};

constexpr std::uint32_t kManifestType = 24;
constexpr std::uint32_t kSubdirectory = 0x80000000u;
// Manifests are a few kilobytes; resource trees are small.
constexpr std::uint32_t kLargestResources = 16u << 20;
constexpr std::uint32_t kLargestManifest = 1u << 20;

// The offset, within the resource tree, of the entry that the directory at
// offset lists first with the given id (any id when id is 0), or 0.
std::uint32_t FindEntry(const std::string& tree, std::uint32_t offset, std::uint32_t id)
{
    if (tree.size() < 16 || offset > tree.size() - 16)
        return 0;
    const std::uint32_t named = LittleEndian16(tree, offset + 12);
    const std::uint32_t numbered = LittleEndian16(tree, offset + 14);
    for (std::uint32_t i = 0; i < named + numbered; ++i) {
        const std::uint64_t entry = std::uint64_t{offset} + 16 + std::uint64_t{i} * 8;
        if (entry + 8 > tree.size())
            return 0;
        const std::uint32_t name = LittleEndian32(tree, static_cast<std::size_t>(entry));
        if (id == 0 || (!(name & kSubdirectory) && name == id))
            return LittleEndian32(tree, static_cast<std::size_t>(entry) + 4);
    }
    return 0;
}

constexpr std::uint32_t kIconGroupType = 14;

// The ids of the entries that the directory at offset lists, 0 for named ones.
std::vector<std::uint32_t> EntryIds(const std::string& tree, std::uint32_t offset)
{
    std::vector<std::uint32_t> ids;
    if (tree.size() < 16 || offset > tree.size() - 16)
        return ids;
    const std::uint32_t named = LittleEndian16(tree, offset + 12);
    const std::uint32_t numbered = LittleEndian16(tree, offset + 14);
    for (std::uint32_t i = 0; i < named + numbered; ++i) {
        const std::uint64_t entry = std::uint64_t{offset} + 16 + std::uint64_t{i} * 8;
        if (entry + 8 > tree.size())
            break;
        const std::uint32_t name = LittleEndian32(tree, static_cast<std::size_t>(entry));
        ids.push_back(name & kSubdirectory ? 0 : name);
    }
    return ids;
}

std::vector<std::uint32_t> IconIds(const std::string& tree)
{
    const std::uint32_t icons = FindEntry(tree, 0, kIconGroupType);
    if (!(icons & kSubdirectory))
        return {};
    return EntryIds(tree, icons & ~kSubdirectory);
}

constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kLargestVersion = 64u << 10;

// The data of the first resource of the type (its first name and language).
std::string ReadResource(const ProgramImage& image, const std::string& tree, std::uint32_t type,
                         std::uint32_t largest)
{
    // Type, then name, then language: each a directory but the last.
    std::uint32_t next = FindEntry(tree, 0, type);
    for (int level = 0; level < 2; ++level) {
        if (!(next & kSubdirectory))
            return {};
        next = FindEntry(tree, next & ~kSubdirectory, 0);
    }
    if (next & kSubdirectory || tree.size() < 8 || next > tree.size() - 8)
        return {};
    const std::uint32_t dataAddress = LittleEndian32(tree, next);
    const std::uint32_t dataSize = LittleEndian32(tree, next + 4);
    return image.ReadAt(dataAddress, std::min(dataSize, largest));
}

// UTF-16LE text from at up to its NUL or end (at most end), as UTF-8;
// *after is set just past the NUL.
std::string Utf16Text(const std::string& data, std::size_t at, std::size_t end, std::size_t* after)
{
    std::string text;
    for (; at + 2 <= end; at += 2) {
        const char32_t unit = LittleEndian16(data, at);
        if (unit == 0) {
            at += 2;
            break;
        }
        AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : unit); // the fields are plain words
    }
    *after = at;
    return text;
}

std::size_t Aligned4(std::size_t at)
{
    return (at + 3) & ~std::size_t{3};
}

// The strings of a version resource (VS_VERSIONINFO): its blocks are each a
// length, a value length, a type (1: text), a UTF-16 key, the value, then
// the children, each aligned to 4 bytes. The strings are the children of
// each string table under "StringFileInfo".
void CollectVersionStrings(const std::string& data, std::size_t at, std::size_t end, int depth,
                           std::vector<std::pair<std::string, std::string>>& strings)
{
    while (at + 6 <= end && depth <= 3 && strings.size() < 256) {
        const std::size_t length = LittleEndian16(data, at);
        const std::size_t valueLength = LittleEndian16(data, at + 2);
        const bool text = LittleEndian16(data, at + 4) == 1;
        if (length < 6 || length > end - at)
            return;
        const std::size_t blockEnd = at + length;
        std::size_t after = 0;
        const std::string key = Utf16Text(data, at + 6, blockEnd, &after);
        const std::size_t value = Aligned4(after);
        const std::size_t valueBytes = text ? valueLength * 2 : valueLength;
        if (depth == 3) {
            // A string of a string table.
            std::size_t ignored = 0;
            // Up to its NUL: not every tool counts the value's length alike.
            strings.emplace_back(key, value < blockEnd ? Utf16Text(data, value, blockEnd, &ignored) : std::string());
        } else if (depth == 0 || (depth == 1 && key == "StringFileInfo") || depth == 2) {
            CollectVersionStrings(data, Aligned4(value + valueBytes), blockEnd, depth + 1, strings);
        }
        if (depth == 0)
            return;
        at = Aligned4(blockEnd);
    }
}

// A manifest saved as UTF-16 reads as its ASCII letters.
std::string Narrowed(std::string_view manifest)
{
    if (manifest.size() < 2 || !((manifest[0] == '\xFF' && manifest[1] == '\xFE')
                                 || (manifest[0] == '\xFE' && manifest[1] == '\xFF')))
        return std::string(manifest);
    std::string narrow;
    for (const char c : manifest.substr(2)) {
        if (c != '\0')
            narrow += c;
    }
    return narrow;
}

} // namespace

std::optional<WindowsProgramFacts> ReadWindowsProgram(const FileReader& read)
{
    const std::string head = read(0, 64);
    if (head.size() < 64 || head.compare(0, 2, "MZ") != 0)
        return std::nullopt;
    const std::uint32_t peOffset = LittleEndian32(head, 0x3C);
    const std::string headers = read(peOffset, 24 + 240);
    if (headers.size() < 24 + 2 || headers.compare(0, 4, std::string("PE\0\0", 4)) != 0)
        return std::nullopt;

    WindowsProgramFacts facts;
    const std::uint32_t sectionCount = LittleEndian16(headers, 6);
    const std::uint32_t optionalSize = LittleEndian16(headers, 20);
    const std::uint32_t magic = LittleEndian16(headers, 24);
    facts.is32Bit = magic == 0x10B;
    // The data directories follow the optional header's fixed part; the
    // third is the resources'.
    const std::size_t directories = 24 + (facts.is32Bit ? 96 : 112);
    if (magic != 0x10B && magic != 0x20B)
        return facts;
    // The resources' entry must lie within the optional header.
    if (headers.size() < directories + 24 || optionalSize < directories - 24 + 3 * 8
        || LittleEndian32(headers, directories - 4) < 3)
        return facts;
    const std::uint32_t treeAddress = LittleEndian32(headers, directories + 16);
    const std::uint32_t treeSize = LittleEndian32(headers, directories + 20);
    if (treeAddress == 0 || treeSize == 0)
        return facts;

    const std::string table = read(std::uint64_t{peOffset} + 24 + optionalSize, std::min(sectionCount, 96u) * 40);
    std::vector<Section> sections;
    for (std::size_t at = 0; at + 40 <= table.size(); at += 40) {
        const std::uint32_t virtualSize = LittleEndian32(table, at + 8);
        const std::uint32_t rawSize = LittleEndian32(table, at + 16);
        sections.push_back({LittleEndian32(table, at + 12), std::min(virtualSize ? virtualSize : rawSize, rawSize),
                            LittleEndian32(table, at + 20)});
    }
    const ProgramImage image(read, sections);
    const std::string tree = image.ReadAt(treeAddress, std::min(treeSize, kLargestResources));
    facts.executionLevel = ExecutionLevel(Narrowed(ReadResource(image, tree, kManifestType, kLargestManifest)));
    facts.iconIds = IconIds(tree);
    const std::string version = ReadResource(image, tree, kVersionType, kLargestVersion);
    CollectVersionStrings(version, 0, version.size(), 0, facts.versionStrings);
    return facts;
}

std::optional<WindowsProgramFacts> ReadWindowsProgramFile(const std::string& file)
{
    const std::optional<FileReader> read = OpenFileReader(file);
    if (!read)
        return std::nullopt;
    return ReadWindowsProgram(*read);
}

std::string ExecutionLevel(std::string_view manifest)
{
    const std::string text = AsciiLowered(manifest);
    const std::size_t element = text.find("requestedexecutionlevel");
    if (element == std::string::npos)
        return {};
    const std::size_t end = text.find('>', element);
    const std::string_view inside = std::string_view(manifest).substr(element, end == std::string::npos ? end : end - element);
    const std::string lowerInside = AsciiLowered(inside);
    for (std::size_t at = lowerInside.find("level"); at != std::string::npos; at = lowerInside.find("level", at + 5)) {
        // "level" on its own, not the end of "requestedExecutionLevel".
        if (at > 0 && std::isalpha(static_cast<unsigned char>(lowerInside[at - 1])))
            continue;
        std::size_t value = at + 5;
        while (value < inside.size() && std::isspace(static_cast<unsigned char>(inside[value])))
            ++value;
        if (value >= inside.size() || inside[value] != '=')
            continue;
        ++value;
        while (value < inside.size() && std::isspace(static_cast<unsigned char>(inside[value])))
            ++value;
        if (value >= inside.size() || (inside[value] != '"' && inside[value] != '\''))
            continue;
        const std::size_t close = inside.find(inside[value], value + 1);
        if (close == std::string_view::npos)
            return {};
        return std::string(inside.substr(value + 1, close - value - 1));
    }
    return {};
}

std::string ElevationReason(const WindowsProgramFacts& facts, const std::string& fileName)
{
    const std::string level = AsciiLowered(facts.executionLevel);
    if (level == "requireadministrator")
        return "its manifest asks for them (requireAdministrator)";
    if (level == "highestavailable")
        return "its manifest asks for the highest rights its user has (highestAvailable), so an administrator is "
               "asked";
    if (!level.empty() || !facts.is32Bit)
        return {};
    // Windows' installer detection: 32-bit programs that do not say which
    // rights they need, named like installers, by their file's name or by
    // the names their version information gives.
    const auto keywordIn = [](const std::string& text) -> const char* {
        const std::string lower = AsciiLowered(text);
        for (const char* keyword : {"install", "setup", "update", "patch"}) {
            if (lower.find(keyword) != std::string::npos)
                return keyword;
        }
        return nullptr;
    };
    const std::string because = "it is a 32-bit program whose manifest does not say which rights it needs, and ";
    const std::string detected = ", so Windows takes it for an installer";
    const std::size_t slash = fileName.find_last_of("/\\");
    if (const char* keyword = keywordIn(slash == std::string::npos ? fileName : fileName.substr(slash + 1)))
        return because + "its name holds \"" + keyword + '"' + detected;
    struct Field {
        const char* key;
        const char* shown;
    };
    for (const Field& field : {Field{"FileDescription", "file description"}, Field{"ProductName", "product name"},
                               Field{"OriginalFilename", "original file name"},
                               Field{"InternalName", "internal name"}, Field{"CompanyName", "company name"}}) {
        for (const auto& [key, value] : facts.versionStrings) {
            if (AsciiLowered(key) != AsciiLowered(field.key))
                continue;
            if (const char* keyword = keywordIn(value))
                return because + "the " + field.shown + " in its version information (\"" + value + "\") holds \""
                       + keyword + '"' + detected;
        }
    }
    return {};
}
