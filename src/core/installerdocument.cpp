#include "installerdocument.h"

#include "bytes.h"
#include "codepage.h"
#include "inifile.h"
#include "stringlist.h"
#include "textfile.h"

#include <algorithm>

namespace {

// The compound file's signature, and the class ids that its root entry
// gives an installer database and a patch ({000C1084-...} and
// {000C1086-0000-0000-C000-000000000046}, stored as GUIDs are stored).
const std::string_view CompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const std::string_view InstallerDatabaseClass("\x84\x10\x0C\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
const std::string_view InstallerPatchClass("\x86\x10\x0C\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);

// A Shell Link starts with its header's size, 0x4C, and the class id
// {00021401-0000-0000-C000-000000000046}.
const std::string_view ShellLinkHead("\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46",
                                     20);
constexpr std::uint32_t ShellLinkHeaderSize = 0x4C;

// An Internet shortcut is a small INI file; links are far smaller.
constexpr std::size_t LargestShortcut = 64 * 1024;

DocumentKind CompoundFileKind(const FileReader& read, std::string_view header)
{
    // The root entry is the first of the directory, whose first sector the
    // header names; sectors are counted after the header's own.
    if (header.size() < 512)
        return DocumentKind::CompoundFile;
    const std::uint32_t sectorShift = LittleEndian16(header, 0x1E);
    if (sectorShift != 9 && sectorShift != 12)
        return DocumentKind::CompoundFile;
    const std::uint64_t directory = (std::uint64_t{LittleEndian32(header, 0x30)} + 1) << sectorShift;
    const std::string root = read(directory, 128);
    // Entry type 5: the root storage.
    if (root.size() < 128 || ByteAt(root, 0x42) != 5)
        return DocumentKind::CompoundFile;
    const std::string_view classId = std::string_view(root).substr(0x50, 16);
    if (classId == InstallerDatabaseClass)
        return DocumentKind::InstallerPackage;
    if (classId == InstallerPatchClass)
        return DocumentKind::InstallerPatch;
    return DocumentKind::CompoundFile;
}

// The text from at to the first NUL (or the end), in the system's 8-bit code
// page, as Windows keeps the paths of links that are not Unicode.
std::string EightBitAt(std::string_view bytes, std::size_t at)
{
    if (at >= bytes.size())
        return {};
    const std::string_view text = bytes.substr(at);
    return DecodeEightBit(text.substr(0, text.find('\0')));
}

std::string Utf16(std::string_view units)
{
    return DecodeText("\xFF\xFE" + std::string(units.substr(0, units.size() / 2 * 2)));
}

// The UTF-16 text from at to the first NUL character (or the end).
std::string Utf16At(std::string_view bytes, std::size_t at)
{
    std::size_t end = at;
    while (end + 1 < bytes.size() && (bytes[end] != '\0' || bytes[end + 1] != '\0'))
        end += 2;
    return at < bytes.size() ? Utf16(bytes.substr(at, end - at)) : std::string();
}

// A path and what follows it, with one "\" between them.
std::string Joined(std::string base, const std::string& suffix)
{
    if (!base.empty() && !suffix.empty() && base.back() != '\\')
        base += '\\';
    return base + suffix;
}

// The target that a link's LinkInfo keeps: the path on its volume, or the
// share it names on the network, and the rest of the path after either.
std::string LinkInfoTarget(std::string_view info)
{
    if (info.size() < 0x1C)
        return {};
    const std::uint32_t headerSize = LittleEndian32(info, 4);
    const std::uint32_t flags = LittleEndian32(info, 8);
    const bool unicode = headerSize >= 0x24 && info.size() >= 0x24;
    const std::string suffix = unicode ? Utf16At(info, LittleEndian32(info, 0x20)) : EightBitAt(info, LittleEndian32(info, 0x18));
    if (flags & 1) { // on a volume
        const std::string base = unicode ? Utf16At(info, LittleEndian32(info, 0x1C)) : EightBitAt(info, LittleEndian32(info, 0x10));
        return base.empty() ? std::string() : Joined(base, suffix);
    }
    if (flags & 2) { // on a network share
        const std::size_t share = LittleEndian32(info, 0x14);
        if (share > info.size() || info.size() - share < 0x14)
            return {};
        const std::string_view link = info.substr(share);
        const std::uint32_t nameOffset = LittleEndian32(link, 8);
        const bool unicodeName = nameOffset > 0x14 && link.size() >= 0x18;
        const std::string name = unicodeName ? Utf16At(link, LittleEndian32(link, 0x14)) : EightBitAt(link, nameOffset);
        return name.empty() ? std::string() : Joined(name, suffix);
    }
    return {};
}

InstallerDocument ReadShellLink(const FileReader& read, std::string_view header)
{
    enum : std::uint32_t {
        HasIdList = 0x1,
        HasLinkInfo = 0x2,
        HasName = 0x4,
        HasRelativePath = 0x8,
        HasWorkingDir = 0x10,
        HasArguments = 0x20,
        HasIconLocation = 0x40,
        IsUnicode = 0x80,
    };
    InstallerDocument link{DocumentKind::ShellLink, {}, {}, {}};
    const std::uint32_t flags = LittleEndian32(header, 0x14);
    std::uint64_t at = ShellLinkHeaderSize;
    if (flags & HasIdList) {
        const std::string size = read(at, 2);
        if (size.size() < 2)
            return link;
        at += 2 + LittleEndian16(size, 0);
    }
    if (flags & HasLinkInfo) {
        const std::string size = read(at, 4);
        if (size.size() < 4)
            return link;
        const std::uint32_t infoSize = LittleEndian32(size, 0);
        link.target = LinkInfoTarget(read(at, std::min<std::size_t>(infoSize, LargestShortcut)));
        at += infoSize;
    }
    // The strings follow in this order, each its length in characters and
    // then its characters.
    for (const std::uint32_t string : {HasName, HasRelativePath, HasWorkingDir, HasArguments, HasIconLocation}) {
        if (!(flags & string))
            continue;
        const std::string count = read(at, 2);
        if (count.size() < 2)
            break;
        const std::size_t bytes = std::size_t{LittleEndian16(count, 0)} * (flags & IsUnicode ? 2 : 1);
        const std::string text = read(at + 2, bytes);
        at += 2 + bytes;
        const std::string decoded = flags & IsUnicode ? Utf16(text) : DecodeEightBit(text);
        if (string == HasRelativePath)
            link.relativeTarget = decoded;
        else if (string == HasArguments)
            link.arguments = decoded;
    }
    return link;
}

std::optional<InstallerDocument> ReadInternetShortcut(std::string_view bytes)
{
    const std::vector<std::string> sections = IniSectionNames(bytes);
    const auto section = std::find_if(sections.begin(), sections.end(), [](const std::string& name) {
        return SameTextIgnoringCase(name, "InternetShortcut");
    });
    if (section == sections.end())
        return std::nullopt;
    InstallerDocument shortcut{DocumentKind::InternetShortcut, {}, {}, {}};
    for (const std::string& line : IniSectionValues(bytes, *section)) {
        const std::size_t equals = line.find('=');
        if (SameTextIgnoringCase(line.substr(0, equals), "URL")) {
            shortcut.target = line.substr(equals + 1);
            break;
        }
    }
    return shortcut;
}

} // namespace

std::optional<InstallerDocument> ReadInstallerDocument(const FileReader& read)
{
    const std::string head = read(0, 512);
    if (std::string_view(head).substr(0, CompoundSignature.size()) == CompoundSignature)
        return InstallerDocument{CompoundFileKind(read, head), {}, {}, {}};
    if (head.size() >= ShellLinkHeaderSize && std::string_view(head).substr(0, ShellLinkHead.size()) == ShellLinkHead)
        return ReadShellLink(read, head);
    return ReadInternetShortcut(read(0, LargestShortcut));
}

std::optional<InstallerDocument> ReadInstallerDocumentFile(const std::string& file)
{
    const std::optional<FileReader> read = OpenFileReader(file);
    if (!read)
        return std::nullopt;
    return ReadInstallerDocument(*read);
}

const char* DocumentKindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::InstallerPackage:
        return "a Windows Installer package";
    case DocumentKind::InstallerPatch:
        return "a Windows Installer patch";
    case DocumentKind::CompoundFile:
        return "a compound file (the container of Windows Installer packages and of older Office documents)";
    case DocumentKind::ShellLink:
        return "a shortcut (Shell Link)";
    case DocumentKind::InternetShortcut:
        return "an Internet shortcut";
    }
    return "a document";
}
