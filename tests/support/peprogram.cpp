#include "peprogram.h"

#include <cstdint>

namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int width)
{
    if (bytes.size() < at + static_cast<std::size_t>(width))
        bytes.resize(at + static_cast<std::size_t>(width), '\0');
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

std::string PeProgramBytes(bool is32Bit, const std::string& manifest)
{
    constexpr std::uint32_t peAt = 64;
    constexpr std::uint32_t sectionAddress = 0x1000;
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

    // The resource tree: type 24 (manifest), name 1, language 0x409, then
    // the data entry and the manifest itself.
    std::string tree;
    if (!manifest.empty()) {
        Put(tree, 14, 1, 2);
        Put(tree, 16, 24, 4);
        Put(tree, 20, 0x80000000u | 0x18, 4);
        Put(tree, 0x18 + 14, 1, 2);
        Put(tree, 0x18 + 16, 1, 4);
        Put(tree, 0x18 + 20, 0x80000000u | 0x30, 4);
        Put(tree, 0x30 + 14, 1, 2);
        Put(tree, 0x30 + 16, 0x409, 4);
        Put(tree, 0x30 + 20, 0x48, 4);
        Put(tree, 0x48, sectionAddress + 0x58, 4);
        Put(tree, 0x48 + 4, static_cast<std::uint32_t>(manifest.size()), 4);
        tree.resize(0x58, '\0');
        tree += manifest;
        Put(bytes, directories + 16, sectionAddress, 4);
        Put(bytes, directories + 20, static_cast<std::uint32_t>(tree.size()), 4);
    }

    const std::uint32_t table = optional + optionalSize;
    bytes.replace(table, 5, ".rsrc");
    Put(bytes, table + 8, static_cast<std::uint32_t>(tree.size()), 4);
    Put(bytes, table + 12, sectionAddress, 4);
    Put(bytes, table + 16, static_cast<std::uint32_t>(tree.size()), 4);
    Put(bytes, table + 20, sectionAt, 4);
    return bytes + tree;
}
