#include "peprogram.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int width)
{
    if (bytes.size() < at + static_cast<std::size_t>(width))
        bytes.resize(at + static_cast<std::size_t>(width), '\0');
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

constexpr std::uint32_t kSectionAddress = 0x1000;
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// A resource directory at the end of tree listing the ids; each entry's
// offset is filled in later. Returns the offset of its first entry.
std::size_t AddDirectory(std::string& tree, std::size_t ids)
{
    const std::size_t at = tree.size();
    Put(tree, at + 14, static_cast<std::uint32_t>(ids), 2);
    tree.resize(at + 16 + 8 * ids, '\0');
    return at + 16;
}

// The resource tree: each type with its resources, each resource in one
// language, holding the given bytes.
std::string ResourceTree(const std::vector<std::pair<std::uint32_t, std::vector<std::string>>>& types)
{
    std::string tree;
    const std::size_t typeEntries = AddDirectory(tree, types.size());
    for (std::size_t t = 0; t < types.size(); ++t) {
        Put(tree, typeEntries + 8 * t, types[t].first, 4);
        Put(tree, typeEntries + 8 * t + 4, kSubdirectory | static_cast<std::uint32_t>(tree.size()), 4);
        const std::vector<std::string>& resources = types[t].second;
        const std::size_t nameEntries = AddDirectory(tree, resources.size());
        for (std::size_t n = 0; n < resources.size(); ++n) {
            Put(tree, nameEntries + 8 * n, static_cast<std::uint32_t>(n + 1), 4);
            Put(tree, nameEntries + 8 * n + 4, kSubdirectory | static_cast<std::uint32_t>(tree.size()), 4);
            const std::size_t languageEntry = AddDirectory(tree, 1);
            Put(tree, languageEntry, 0x409, 4);
            const std::size_t data = tree.size();
            Put(tree, languageEntry + 4, static_cast<std::uint32_t>(data), 4);
            Put(tree, data, kSectionAddress + static_cast<std::uint32_t>(data + 16), 4);
            Put(tree, data + 4, static_cast<std::uint32_t>(resources[n].size()), 4);
            tree.resize(data + 16, '\0');
            tree += resources[n];
            tree.resize((tree.size() + 3) / 4 * 4, '\0');
        }
    }
    return tree;
}

} // namespace

std::string PeProgramBytes(bool is32Bit, const std::string& manifest, int icons)
{
    constexpr std::uint32_t peAt = 64;
    constexpr std::uint32_t sectionAt = 0x200;
    const std::uint32_t optionalSize = is32Bit ? 224 : 240;

    std::string bytes(sectionAt, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put(bytes, 0x3C, peAt, 4);
    bytes.replace(peAt, 4, std::string("PE\0\0", 4));
    Put(bytes, peAt + 4, is32Bit ? 0x14C : 0x8664, 2); // machine
    Put(bytes, peAt + 6, 1, 2);                          // one section
    Put(bytes, peAt + 20, optionalSize, 2);
    const std::uint32_t optional = peAt + 24;
    Put(bytes, optional, is32Bit ? 0x10B : 0x20B, 2);
    const std::uint32_t directories = optional + (is32Bit ? 96 : 112);
    Put(bytes, directories - 4, 16, 4); // number of data directories

    // Icon groups (type 14) come before the manifest (type 24), as ids sort.
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> types;
    if (icons > 0)
        types.push_back({14, std::vector<std::string>(static_cast<std::size_t>(icons), std::string(20, '\0'))});
    if (!manifest.empty())
        types.push_back({24, {manifest}});
    const std::string tree = types.empty() ? std::string() : ResourceTree(types);
    if (!tree.empty()) {
        Put(bytes, directories + 16, kSectionAddress, 4);
        Put(bytes, directories + 20, static_cast<std::uint32_t>(tree.size()), 4);
    }

    const std::uint32_t table = optional + optionalSize;
    bytes.replace(table, 5, ".rsrc");
    Put(bytes, table + 8, static_cast<std::uint32_t>(tree.size()), 4);
    Put(bytes, table + 12, kSectionAddress, 4);
    Put(bytes, table + 16, static_cast<std::uint32_t>(tree.size()), 4);
    Put(bytes, table + 20, sectionAt, 4);
    return bytes + tree;
}
