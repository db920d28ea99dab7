#pragma once

#include <cstdint>
#include <string>

// The bytes of files offered as installers that are no programs, built as
// their formats say: compound files (Windows Installer packages) and Shell
// Links. Enough for what reads what they are; nothing opens them.

// The class ids of an installer database's and a patch's root storage.
std::string InstallerDatabaseClass();
std::string InstallerPatchClass();

// A compound file in sectors of 1 << sectorShift bytes: its header, then,
// in its second sector, the directory with the root entry of that class.
std::string CompoundFileBytes(const std::string& classId, unsigned sectorShift = 9);

// The Shell Link flags that say which parts follow the header.
enum LinkFlags : std::uint32_t {
    HasIdList = 0x1,
    HasLinkInfo = 0x2,
    HasRelativePath = 0x8,
    HasArguments = 0x20,
    IsUnicode = 0x80,
};

// A Shell Link's header with the given flags, followed by body (the parts
// the flags announce, in their order).
std::string ShellLinkBytes(std::uint32_t flags, const std::string& body);

// A shell item list holding no item.
std::string ShellItemList();

// A LinkInfo whose target is base on a volume (in the 8-bit code page), and
// when unicode also unicodeBase, as links made on Windows since XP keep it.
std::string LinkInfoOnVolume(const std::string& base, const std::u16string& unicodeBase, bool unicode);

// A LinkInfo whose target is suffix on the network share.
std::string LinkInfoOnShare(const std::string& share, const std::string& suffix);

// A link's string: its length in characters, then its characters.
std::string CountedEightBit(const std::string& text);
std::string CountedUtf16(const std::u16string& text);
