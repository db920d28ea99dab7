// Whether the Wine the menu would use can start 32-bit Windows programs,
// judged on stand-in Wine installations: loaders that are only their first
// bytes (ELF class 32 or 64), Debian's kind of wrapper script, and the
// 32-bit Unix part's folder.
#include "wine32check.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string elf32("\x7f" "ELF\x01\x01\x01", 7);
const std::string elf64("\x7f" "ELF\x02\x01\x01", 7);
const std::string script = "#!/bin/sh\nexec /usr/lib/wine/wine \"$@\"\n";

struct Layout {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // path, bytes ("/" ending: a folder)
    std::string runner;
    Wine32 expected;
};

void Make(const TempDir& dir, const Layout& layout)
{
    for (const auto& [path, bytes] : layout.files) {
        if (path.ends_with('/')) {
            std::filesystem::create_directories(dir.Absolute(path));
        } else {
            dir.Write(path, bytes);
        }
    }
}

TEST(Wine32, TellsFromTheWineItWouldUse)
{
    const std::vector<Layout> layouts = {
        {"a 32-bit loader", {{"bin/wine", elf32}}, "bin/wine", Wine32::Yes},
        {"Wine's older layout, 64-bit loader alone", {{"bin/wine64", elf64}}, "bin/wine64", Wine32::No},
        {"Wine's older layout, both loaders", {{"bin/wine64", elf64}, {"bin/wine", elf32}}, "bin/wine64", Wine32::Yes},
        {"Debian's 64-bit loader with the i386 part",
         {{"lib/wine/wine64", elf64}, {"lib/i386-linux-gnu/wine/i386-unix/", ""}}, "lib/wine/wine64", Wine32::Yes},
        {"Debian's 64-bit loader, 32-bit Windows libraries but no 32-bit Unix part",
         {{"lib/wine/wine64", elf64}, {"lib/x86_64-linux-gnu/wine/i386-windows/", ""}}, "lib/wine/wine64", Wine32::No},
        {"Debian's wrapper without wine32", {{"bin/wine", script}, {"lib/wine/wine64", elf64}}, "bin/wine", Wine32::No},
        {"Debian's wrapper with wine32",
         {{"bin/wine", script}, {"lib/wine/wine64", elf64}, {"lib/wine/wine", elf32}}, "bin/wine", Wine32::Yes},
        {"a wrapper with a 32-bit Unix part of the other layout",
         {{"bin/wine", script}, {"lib32/wine/i386-unix/", ""}}, "bin/wine", Wine32::Yes},
        {"a wrapper whose 32-bit loader is no 32-bit program",
         {{"bin/wine", script}, {"lib/wine/wine", elf64}}, "bin/wine", Wine32::No},
        {"a 64-bit loader named wine (32-bit programs may run in it)", {{"bin/wine", elf64}}, "bin/wine",
         Wine32::CannotTell},
        {"no such runner", {}, "bin/wine", Wine32::CannotTell},
        {"something else", {{"bin/wine", "MZ"}}, "bin/wine", Wine32::CannotTell},
    };
    for (const Layout& layout : layouts) {
        const TempDir dir;
        Make(dir, layout);
        EXPECT_EQ(CanRun32BitPrograms(dir.Absolute(layout.runner)), layout.expected) << layout.name;
    }
}

TEST(Wine32, FollowsTheRunnersLinks)
{
    const TempDir dir;
    Make(dir, {"", {{"lib/wine/wine64", elf64}, {"bin/", ""}}, "", Wine32::No});
    std::filesystem::create_symlink("../lib/wine/wine64", dir.Absolute("bin/wine64"));
    EXPECT_EQ(CanRun32BitPrograms(dir.Absolute("bin/wine64")), Wine32::No);
    dir.Write("lib/wine/wine", elf32);
    EXPECT_EQ(CanRun32BitPrograms(dir.Absolute("bin/wine64")), Wine32::Yes);
}

TEST(Wine32, NotesA32BitProgramAndWarnsWhereItCannotStart)
{
    const TempDir dir;
    Make(dir, {"", {{"no32/bin/wine", script}, {"with32/bin/wine", elf32}}, "", Wine32::No});
    struct Case {
        std::string runner;
        bool warned;
    };
    for (const Case& c : {Case{dir.Absolute("no32/bin/wine"), true}, Case{dir.Absolute("with32/bin/wine"), false},
                          Case{"", false}}) {
        CheckResult result;
        EncodingTally encodings;
        CheckContext context{result, encodings};
        Report32BitProgram(context, "./games/alpha/setup", "Alpha Run", "./games/alpha/setup.exe", c.runner);
        ASSERT_GE(result.Findings().size(), 1u) << c.runner;
        EXPECT_EQ(result.Findings()[0].severity, Severity::Note);
        EXPECT_EQ(result.Findings()[0].what, "32-bit-program");
        EXPECT_NE(result.Findings()[0].message.find("\"./games/alpha/setup.exe\" is a 32-bit Windows program"),
                  std::string::npos);
        ASSERT_EQ(result.Findings().size(), c.warned ? 2u : 1u) << c.runner;
        if (c.warned) {
            const Finding& warning = result.Findings()[1];
            EXPECT_EQ(warning.severity, Severity::Warning);
            EXPECT_EQ(warning.what, "no-32-bit-wine");
            EXPECT_EQ(warning.game, "Alpha Run");
            EXPECT_NE(warning.message.find(c.runner), std::string::npos);
            EXPECT_NE(warning.message.find("wine32:i386"), std::string::npos);
        }
    }
}

} // namespace
