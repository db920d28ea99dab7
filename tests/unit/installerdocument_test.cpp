// What a file offered as an installer is when it is no program: a Windows
// Installer package, a shortcut; told by its content.
#include "bytesreader.h"
#include "documentbytes.h"
#include "installerdocument.h"
#include "peprogram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Pins how ReadInstallerDocument classifies content. A compound file's class decides between
// installer package, patch and plain compound file, and a damaged or truncated one is still a
// compound file. Shell links give a target, a relative target and arguments where present, even
// when cut short. An INI file with an InternetShortcut section, matched ignoring case, gives its
// URL, and any other content gives no document at all.
TEST(InstallerDocument, ToldByContent)
{
    // Built once and placed before the LinkInfo in the two link rows that set HasIdList.
    const std::string idList = ShellItemList();
    struct Case {
        const char* description;
        std::string bytes;
        std::optional<DocumentKind> kind; // nullopt: none of the documents
        // The three strings default to empty, so rows that name nothing expect all three to be
        // empty.
        std::string target = {};
        std::string relativeTarget = {};
        std::string arguments = {};
    };
    // Truncated rows show that the signature alone makes a compound file, while the package and
    // patch kinds need the class to be read.
    const std::vector<Case> cases = {
        {"an installer package", CompoundFileBytes(InstallerDatabaseClass()), DocumentKind::InstallerPackage},
        {"an installer package in 4096-byte sectors", CompoundFileBytes(InstallerDatabaseClass(), 12),
         DocumentKind::InstallerPackage},
        {"a patch", CompoundFileBytes(InstallerPatchClass()), DocumentKind::InstallerPatch},
        {"a compound file of another class", CompoundFileBytes(std::string(16, '\0')), DocumentKind::CompoundFile},
        {"a compound file cut after its header", CompoundFileBytes(InstallerDatabaseClass()).substr(0, 1024),
         DocumentKind::CompoundFile},
        {"the compound file's signature alone", CompoundFileBytes(InstallerDatabaseClass()).substr(0, 8),
         DocumentKind::CompoundFile},
        {"a compound file with an impossible sector size",
         [] {
             std::string bytes = CompoundFileBytes(InstallerDatabaseClass());
             // In the compound file header, offset 0x1E holds the sector size as a power of two;
             // 20 asks for 2^20-byte sectors, and such a file is still reported as a compound
             // file, not as a package.
             bytes[0x1E] = 20;
             return bytes;
         }(),
         DocumentKind::CompoundFile},
        {"a link with a path on a volume, a relative path and arguments, not Unicode",
         ShellLinkBytes(HasLinkInfo | HasRelativePath | HasArguments,
                   LinkInfoOnVolume("C:\\Games\\Caf\xe9\\setup.exe", u"", false) + CountedEightBit(".\\setup.exe")
                       + CountedEightBit("/lang en")),
         DocumentKind::ShellLink, "C:\\Games\\Caf\xc3\xa9\\setup.exe", ".\\setup.exe", "/lang en"},
        {"a link made on Windows: an item list, then Unicode paths",
         ShellLinkBytes(HasIdList | HasLinkInfo | HasRelativePath | IsUnicode,
                   idList + LinkInfoOnVolume("C:\\Spiele\\?ber\\setup.exe", u"C:\\Spiele\\\u00dcber\\setup.exe", true)
                       + CountedUtf16(u"..\\\u00dcber\\setup.exe")),
         DocumentKind::ShellLink, "C:\\Spiele\\\xc3\x9c" "ber\\setup.exe", "..\\\xc3\x9c" "ber\\setup.exe"},
        {"a link to a network share",
         ShellLinkBytes(HasLinkInfo, LinkInfoOnShare("\\\\server\\games", "alpha\\setup.exe")), DocumentKind::ShellLink,
         "\\\\server\\games\\alpha\\setup.exe"},
        {"a link with an item list alone names no target", ShellLinkBytes(HasIdList, idList), DocumentKind::ShellLink},
        {"a link cut inside its LinkInfo",
         ShellLinkBytes(HasLinkInfo, LinkInfoOnVolume("C:\\setup.exe", u"", false)).substr(0, 0x4C + 12),
         DocumentKind::ShellLink},
        {"a link whose counts run past its end", ShellLinkBytes(HasRelativePath | HasArguments, std::string("\x84\x03") + "abc"),
         DocumentKind::ShellLink, "", "abc"},
        {"the link's header size with another class id",
         std::string("\x4C\0\0\0", 4) + std::string(16, '\x11') + std::string(0x4C, '\0'), std::nullopt},
        {"an Internet shortcut", "[InternetShortcut]\r\nURL=https://example.com/setup\r\nIconIndex=0\r\n",
         DocumentKind::InternetShortcut, "https://example.com/setup"},
        {"an Internet shortcut as Windows matches names, after another section",
         "[DEFAULT]\r\nBASEURL=x\r\n[internetshortcut]\r\nurl = file:///D:/games/setup.exe\r\n",
         DocumentKind::InternetShortcut, "file:///D:/games/setup.exe"},
        {"an Internet shortcut without an address", "[InternetShortcut]\r\n", DocumentKind::InternetShortcut},
        {"an INI file of another kind", "[settings]\r\nURL=https://example.com\r\n", std::nullopt},
        {"a Windows program", PeProgramBytes(true), std::nullopt},
        {"a script", "#!/bin/sh\nexit 0\n", std::nullopt},
        {"an empty file", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::optional<InstallerDocument> document = ReadInstallerDocument(BytesReader(c.bytes));
        // A missing result must match a nullopt kind, and ASSERT stops the row before *c.kind
        // could be read while empty.
        ASSERT_EQ(document.has_value(), c.kind.has_value());
        if (!document)
            continue;
        // DocumentKindName prints the kind that was actually found, so a mismatch is readable in
        // the failure message.
        EXPECT_EQ(document->kind, *c.kind) << DocumentKindName(document->kind);
        // The target fields are compared on every row, so a kind that names no target must leave
        // them empty.
        EXPECT_EQ(document->target, c.target);
        EXPECT_EQ(document->relativeTarget, c.relativeTarget);
        EXPECT_EQ(document->arguments, c.arguments);
    }
}

} // namespace
