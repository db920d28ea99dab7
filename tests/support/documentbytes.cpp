#include "documentbytes.h"

namespace {

std::string Little16(unsigned value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

std::string Little32(std::uint32_t value)
{
    return Little16(value & 0xFFFF) + Little16(value >> 16);
}

std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += Little16(unit);
    return bytes;
}

} // namespace

std::string InstallerDatabaseClass()
{
    return std::string("\x84\x10\x0C\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
}

std::string InstallerPatchClass()
{
    return std::string("\x86\x10\x0C\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
}

std::string CompoundFileBytes(const std::string& classId, unsigned sectorShift)
{
    const std::size_t sector = std::size_t{1} << sectorShift;
    std::string header = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0')
                         + Little16(0x3E) + Little16(sectorShift == 9 ? 3 : 4) + Little16(0xFFFE)
                         + Little16(sectorShift) + Little16(6);
    header.resize(0x30);
    header += Little32(1); // the directory's first sector
    header.resize(sector, '\0');
    std::string root = Utf16(u"Root Entry");
    root.resize(0x40, '\0');
    root += Little16(22) + "\x05\x01";
    root.resize(0x50, '\0');
    root += classId;
    root.resize(128, '\0');
    std::string directory = root;
    directory.resize(sector, '\0');
    return header + std::string(sector, '\0') + directory;
}

std::string ShellLinkBytes(std::uint32_t flags, const std::string& body)
{
    std::string link = Little32(0x4C)
                       + std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16)
                       + Little32(flags);
    link.resize(0x4C, '\0');
    return link + body;
}

std::string LinkInfoOnVolume(const std::string& base, const std::u16string& unicodeBase, bool unicode)
{
    const std::uint32_t headerSize = unicode ? 0x24 : 0x1C;
    const std::string volume = Little32(0x11) + Little32(3) + Little32(0x1234) + Little32(0x10) + '\0';
    const std::uint32_t volumeAt = headerSize;
    const std::uint32_t baseAt = volumeAt + static_cast<std::uint32_t>(volume.size());
    const std::uint32_t suffixAt = baseAt + static_cast<std::uint32_t>(base.size()) + 1;
    const std::uint32_t unicodeBaseAt = suffixAt + 1;
    const std::uint32_t unicodeSuffixAt = unicodeBaseAt + static_cast<std::uint32_t>(unicodeBase.size() + 1) * 2;
    std::string tail = volume + base + '\0' + '\0';
    if (unicode)
        tail += Utf16(unicodeBase) + Little16(0) + Little16(0);
    std::string info = Little32(headerSize) + Little32(1) + Little32(volumeAt) + Little32(baseAt) + Little32(0)
                       + Little32(suffixAt);
    if (unicode)
        info += Little32(unicodeBaseAt) + Little32(unicodeSuffixAt);
    info += tail;
    return Little32(static_cast<std::uint32_t>(info.size() + 4)) + info;
}

std::string LinkInfoOnShare(const std::string& share, const std::string& suffix)
{
    const std::string network = Little32(0x14 + static_cast<std::uint32_t>(share.size()) + 1) + Little32(0)
                                + Little32(0x14) + Little32(0) + Little32(0) + share + '\0';
    const std::uint32_t networkAt = 0x1C;
    const std::uint32_t suffixAt = networkAt + static_cast<std::uint32_t>(network.size());
    const std::string info = Little32(0x1C) + Little32(2) + Little32(0) + Little32(0) + Little32(networkAt)
                             + Little32(suffixAt) + network + suffix + '\0';
    return Little32(static_cast<std::uint32_t>(info.size() + 4)) + info;
}

std::string CountedEightBit(const std::string& text)
{
    return Little16(static_cast<unsigned>(text.size())) + text;
}

std::string CountedUtf16(const std::u16string& text)
{
    return Little16(static_cast<unsigned>(text.size())) + Utf16(text);
}

std::string ShellItemList()
{
    return Little16(4) + Little16(2) + Little16(0);
}
