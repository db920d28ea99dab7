// What a Windows program's file tells about whether Windows will ask for
// administrator rights before it starts.
#include "bytesreader.h"
#include "peprogram.h"
#include "windowsprogram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Manifest(const std::string& level)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
           "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\"><security><requestedPrivileges>\r\n"
           "<requestedExecutionLevel "
           + level + " uiAccess=\"false\"/>\r\n</requestedPrivileges></security></trustInfo></assembly>\r\n";
}

// ASCII text as UTF-16 (little-endian) with its byte-order mark.
std::string Utf16(const std::string& ascii)
{
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

TEST(WindowsProgram, ElevationByManifestOrInstallerDetection)
{
    struct Case {
        const char* description;
        bool is32Bit;
        std::string manifest;
        const char* name;
        const char* level;
        const char* reasonHolds; // nullptr: Windows asks for nothing
    };
    const Case cases[] = {
        {"32-bit, no manifest, named like an installer", true, "", "games/x/Setup.exe", "", "\"setup\""},
        {"the keyword anywhere in the name", true, "", "games\\x\\GameInstaller.EXE", "", "\"install\""},
        {"an update", true, "", "update2.exe", "", "\"update\""},
        {"a folder named like an installer does not count", true, "", "setup/game.exe", "", nullptr},
        {"32-bit, no manifest, another name", true, "", "games/x/game.exe", "", nullptr},
        {"64-bit programs are not taken for installers", false, "", "setup.exe", "", nullptr},
        {"a manifest without a level", true, "<assembly/>", "setup.exe", "", "\"setup\""},
        {"asInvoker", true, Manifest("level=\"asInvoker\""), "setup.exe", "asInvoker", nullptr},
        {"requireAdministrator", false, Manifest("level=\"requireAdministrator\""), "game.exe", "requireAdministrator",
         "requireAdministrator"},
        {"highestAvailable", true, Manifest("level=\"highestAvailable\""), "game.exe", "highestAvailable",
         "highestAvailable"},
        {"quotes and blanks as XML allows", true, Manifest("uiAccess='false' level = 'requireAdministrator'"),
         "game.exe", "requireAdministrator", "requireAdministrator"},
        {"letter case of the element", true, "<REQUESTEDEXECUTIONLEVEL level=\"asInvoker\"/>", "setup.exe",
         "asInvoker", nullptr},
        {"a manifest saved as UTF-16", true, Utf16("<requestedExecutionLevel level=\"asInvoker\"/>"), "setup.exe",
         "asInvoker", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string bytes = PeProgramBytes(c.is32Bit, c.manifest);
        const std::optional<WindowsProgramFacts> facts = ReadWindowsProgram(BytesReader(bytes));
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->is32Bit, c.is32Bit);
        EXPECT_EQ(facts->executionLevel, c.level);
        const std::string reason = ElevationReason(*facts, c.name);
        if (c.reasonHolds)
            EXPECT_NE(reason.find(c.reasonHolds), std::string::npos) << reason;
        else
            EXPECT_EQ(reason, "");
    }
}

// The icons, counted as "program.exe,1" counts them, beside a manifest.
TEST(WindowsProgram, CountsItsIcons)
{
    for (int icons : {0, 1, 3}) {
        SCOPED_TRACE(icons);
        const std::string bytes = PeProgramBytes(false, Manifest("level=\"asInvoker\""), icons);
        const std::optional<WindowsProgramFacts> facts = ReadWindowsProgram(BytesReader(bytes));
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->iconIds.size(), static_cast<std::size_t>(icons));
        for (int i = 0; i < icons; ++i)
            EXPECT_EQ(facts->iconIds[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(facts->executionLevel, "asInvoker");
    }
}

// Installer detection reads five names of the version information, only of
// 32-bit programs whose manifest names no level; other strings, and
// 64-bit programs, do not count.
TEST(WindowsProgram, InstallerDetectionReadsTheVersionInformation)
{
    using Strings = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        bool is32Bit;
        const char* level;
        Strings strings;
        const char* reasonHolds; // nullptr: no reason
    };
    const std::vector<Case> cases = {
        {true, "", {{"FileDescription", "Alpha Run SETUP"}}, "file description in its version information (\"Alpha Run SETUP\") holds \"setup\""},
        {true, "", {{"CompanyName", "Vontra"}, {"ProductName", "Reinstaller"}}, "product name"},
        {true, "", {{"originalfilename", "patch.exe"}}, "original file name"},
        {true, "", {{"InternalName", "Updater"}}, "\"update\""},
        {true, "", {{"CompanyName", "Setup Soft"}}, "company name"},
        {true, "", {{"LegalCopyright", "Setup Soft"}, {"Comments", "install me"}, {"FileVersion", "update 2"}}, nullptr},
        {true, "", {{"FileDescription", "Alpha Run"}}, nullptr},
        {true, "asInvoker", {{"FileDescription", "Alpha Run Setup"}}, nullptr},
        {false, "", {{"FileDescription", "Alpha Run Setup"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strings.front().first + "=" + c.strings.front().second);
        WindowsProgramFacts facts;
        facts.is32Bit = c.is32Bit;
        facts.executionLevel = c.level;
        facts.versionStrings = c.strings;
        const std::string reason = ElevationReason(facts, "games/alpha/game.exe");
        if (c.reasonHolds)
            EXPECT_NE(reason.find(c.reasonHolds), std::string::npos) << reason;
        else
            EXPECT_EQ(reason, "");
    }
}

// Whatever the file holds, reading it ends without a fault; what is not a
// Windows program gives no facts, a damaged one no manifest.
TEST(WindowsProgram, DamagedOrForeignFiles)
{
    for (const std::string& bytes : {std::string(), std::string("MZ"), std::string("#!/bin/sh\nexit 0\n"),
                                     std::string("\x7f" "ELF") + std::string(60, '\0')}) {
        EXPECT_FALSE(ReadWindowsProgram(BytesReader(bytes)));
    }

    const std::string whole = PeProgramBytes(true, Manifest("level=\"requireAdministrator\""));
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        const std::string cut = whole.substr(0, size);
        const std::optional<WindowsProgramFacts> facts = ReadWindowsProgram(BytesReader(cut));
        if (facts) {
            EXPECT_TRUE(facts->executionLevel.empty() || facts->executionLevel == "requireAdministrator") << size;
        }
    }
    // Offsets and sizes that point anywhere.
    for (std::size_t at = 0x3C; at < whole.size(); ++at) {
        std::string spoiled = whole;
        spoiled[at] = static_cast<char>(0xFF);
        ReadWindowsProgram(BytesReader(spoiled));
    }
}

} // namespace
