// The checker's two judgements that are the system's own on Windows: which
// cue files PlaySoundW would replace by the default sound, and which
// programs CreateProcessW would refuse; and the installers it names on
// Windows as it does elsewhere.
#include "documentbytes.h"
#include "executable.h"
#include "programcheck.h"
#include "tempdir.h"
#include "waveproblem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <mmsystem.h>

namespace {

std::string Little16(unsigned value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

std::string Little32(std::uint32_t value)
{
    return Little16(value & 0xFFFF) + Little16(value >> 16);
}

// A chunk, with the pad byte that keeps the next one at an even offset.
std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Little32(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
}

std::string Format(unsigned tag, unsigned channels, unsigned rate, unsigned bits)
{
    const unsigned block = channels * bits / 8;
    return Little16(tag) + Little16(channels) + Little32(rate) + Little32(rate * block) + Little16(block)
           + Little16(bits);
}

std::string Riff(const std::string& chunks)
{
    return Chunk("RIFF", "WAVE" + chunks);
}

const std::string Samples(800, '\x80');
const std::string Pcm8 = Format(WAVE_FORMAT_PCM, 1, 8000, 8);

struct WaveCase {
    const char* what;
    std::string bytes;
    bool plays;
};

TEST(WaveProblemWin, TellsWhichFilesPlaySoundWCannotPlay)
{
    const std::vector<WaveCase> cases = {
        {"8-bit PCM", Riff(Chunk("fmt ", Pcm8) + Chunk("data", Samples)), true},
        {"other chunks before and between", Riff(Chunk("LIST", "abc") + Chunk("fmt ", Pcm8) + Chunk("fact", "1234")
                                                 + Chunk("data", Samples)),
         true},
        {"empty file", "", false},
        {"not RIFF", "just some text, long enough to be a header", false},
        {"RIFF but not WAVE", Chunk("RIFF", "AVI " + Chunk("data", Samples)), false},
        {"no format chunk", Riff(Chunk("data", Samples)), false},
        {"format after the data", Riff(Chunk("data", Samples) + Chunk("fmt ", Pcm8)), false},
        {"no data chunk", Riff(Chunk("fmt ", Pcm8)), false},
        {"format chunk too small", Riff(Chunk("fmt ", Pcm8.substr(0, 10)) + Chunk("data", Samples)), false},
        {"format chunk cut short", Chunk("RIFF", "WAVEfmt " + Little32(16) + Pcm8.substr(0, 8)), false},
    };
    TempDir folder;
    for (const WaveCase& wave : cases) {
        folder.Write("menudata/cue.wav", wave.bytes);
        EXPECT_EQ(WaveProblem("./menudata/cue.wav").empty(), wave.plays) << wave.what << ": "
                                                                         << WaveProblem("./menudata/cue.wav");
    }
    folder.MakeFolder("menudata/folder.wav");
    EXPECT_EQ(WaveProblem("./menudata/folder.wav"), "not a file");
    EXPECT_EQ(WaveProblem("./menudata/missing.wav"), "no such file");
    // Windows resolves the name itself: "\" and other letter case.
    folder.Write("menudata/cue.wav", Riff(Chunk("fmt ", Pcm8) + Chunk("data", Samples)));
    EXPECT_EQ(WaveProblem(".\\MENUDATA\\Cue.WAV"), "");
}

// Only a machine with wave output answers whether it plays a format; where
// there is none (Wine without a sound device), nothing plays and no format is
// judged.
TEST(WaveProblemWin, AFormatNoDriverPlaysIsRefusedWhereThereIsOutput)
{
    TempDir folder;
    folder.Write("cue.wav", Riff(Chunk("fmt ", Format(0x7A7A, 2, 44100, 16) + Little16(0)) + Chunk("data", Samples)));
    if (waveOutGetNumDevs() == 0)
        EXPECT_EQ(WaveProblem("cue.wav"), "");
    else
        EXPECT_NE(WaveProblem("cue.wav").find("cannot play its format"), std::string::npos);
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(static_cast<std::size_t>(
                          MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

std::wstring OwnProgram()
{
    wchar_t name[MAX_PATH];
    return std::wstring(name, GetModuleFileNameW(nullptr, name, MAX_PATH));
}

std::string OwnProgramUtf8()
{
    const std::wstring wide = OwnProgram();
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

TEST(ExecutableWin, RefusesWhatCreateProcessWRefuses)
{
    TempDir folder;
    std::string dosProgram(128, '\0');
    dosProgram.replace(0, 2, "MZ");
    dosProgram.replace(0x3C, 4, Little32(64)); // e_lfanew, to no "PE"
    folder.Write("dos/setup.exe", dosProgram);
    folder.Write("text/setup.exe", "echo this is no program\r\n");
    folder.Write("empty/setup.exe", "");
    folder.MakeFolder("folder/setup.exe");
    folder.MakeFolder("real");
    ASSERT_TRUE(CopyFileW(OwnProgram().c_str(), Wide(folder.Absolute("real/setup.exe")).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(OwnProgram().c_str(), Wide(folder.Absolute("real/\xC3\xBC" "ber.bin")).c_str(), FALSE));

    EXPECT_NE(NotExecutableReason("./dos/setup.exe").find("DOS program"), std::string::npos);
    EXPECT_NE(NotExecutableReason("./text/setup.exe").find("not a Windows program"), std::string::npos);
    EXPECT_NE(NotExecutableReason("./empty/setup.exe").find("not a Windows program"), std::string::npos);
    EXPECT_EQ(NotExecutableReason("./folder/setup.exe"), "it is a folder");
    // A Windows program starts whatever its name.
    EXPECT_EQ(NotExecutableReason("./real/setup.exe"), "");
    EXPECT_EQ(NotExecutableReason("./real/\xC3\xBC" "ber.bin"), "");
    EXPECT_EQ(NotExecutableReason(OwnProgramUtf8()), "");
}

// The findings of the check of one installer of the game "Alpha Run".
std::vector<Finding> ProgramFindings(const std::string& name)
{
    CheckResult result;
    EncodingTally encodings;
    CheckContext context{result, encodings};
    CheckProgram(context, name, "Alpha Run");
    return result.Findings();
}

bool HasFinding(const std::vector<Finding>& findings, Severity severity, const std::string& what)
{
    return std::any_of(findings.begin(), findings.end(),
                       [&](const Finding& f) { return f.severity == severity && f.what == what; });
}

// An installer made at build time by a real tool (tests/checker/installers).
std::string ToolInstaller(const std::string& name)
{
    std::ifstream file(TOOL_INSTALLERS_DIR "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What CreateProcessW does not start, named for what it is; real installers
// made by NSIS, the one asking for administrator rights and the one asking
// for none.
TEST(ProgramCheckWin, NamesInstallersThatAreNoProgramsAndWhatRealOnesAsk)
{
    ASSERT_TRUE(HAVE_WIXL) << "wixl was not found when the build was configured: install Debian's wixl package";
    ASSERT_TRUE(HAVE_MAKENSIS) << "makensis was not found when the build was configured: install Debian's nsis package";
    TempDir folder;
    folder.Write("games/alpha/setup.msi", ToolInstaller("package.msi"));
    folder.Write("games/alpha/setup.lnk", ShellLinkBytes(HasRelativePath, CountedEightBit(".\\setup.exe")));
    folder.Write("games/alpha/setup.url", "[InternetShortcut]\r\nURL=https://example.com/alpha\r\n");
    folder.Write("games/alpha/game.exe", ToolInstaller("nsis-admin.exe"));
    folder.Write("games/alpha/setup.exe", ToolInstaller("nsis-user.exe"));

    const std::vector<Finding> package = ProgramFindings("./games/alpha/setup.msi");
    EXPECT_TRUE(HasFinding(package, Severity::Error, "installer-package"));
    EXPECT_FALSE(HasFinding(package, Severity::Error, "not-executable")) << "the kind says it all";
    EXPECT_TRUE(HasFinding(ProgramFindings("./games/alpha/setup.lnk"), Severity::Error, "shortcut"));
    EXPECT_TRUE(HasFinding(ProgramFindings("./games/alpha/setup.url"), Severity::Error, "shortcut"));

    const std::vector<Finding> admin = ProgramFindings("./games/alpha/game.exe");
    EXPECT_TRUE(HasFinding(admin, Severity::Note, "asks-for-administrator"));
    EXPECT_FALSE(HasFinding(admin, Severity::Error, "not-executable"));
    EXPECT_TRUE(ProgramFindings("./games/alpha/setup.exe").empty());
}

} // namespace
