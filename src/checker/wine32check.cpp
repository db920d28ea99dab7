#include "wine32check.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class FileKind { Elf32, Elf64, Script, Other };

FileKind KindOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    char head[5] = {};
    stream.read(head, sizeof head);
    if (stream.gcount() >= 2 && head[0] == '#' && head[1] == '!')
        return FileKind::Script;
    if (stream.gcount() == 5 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F')
        return head[4] == 1 ? FileKind::Elf32 : head[4] == 2 ? FileKind::Elf64 : FileKind::Other;
    return FileKind::Other;
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// Wine's 32-bit part under the runner's prefixes: a 32-bit loader or the
// 32-bit Unix libraries.
bool Has32BitPart(const fs::path& runner, bool loaderBeside)
{
    if (loaderBeside && KindOf(runner.parent_path() / "wine") == FileKind::Elf32)
        return true;
    for (const fs::path& prefix : {runner.parent_path().parent_path(), runner.parent_path().parent_path().parent_path()}) {
        if (KindOf(prefix / "lib/wine/wine") == FileKind::Elf32)
            return true;
        for (const char* unixPart : {"lib/wine/i386-unix", "lib/i386-linux-gnu/wine/i386-unix", "lib32/wine/i386-unix"}) {
            if (IsFolder(prefix / unixPart))
                return true;
        }
    }
    return false;
}

} // namespace

Wine32 CanRun32BitPrograms(const std::string& runner)
{
    std::error_code error;
    const fs::path file = fs::canonical(runner, error);
    if (error)
        return Wine32::CannotTell;
    switch (KindOf(file)) {
    case FileKind::Elf32:
        return Wine32::Yes;
    case FileKind::Elf64:
        if (file.filename() != "wine64")
            return Wine32::CannotTell;
        return Has32BitPart(file, true) ? Wine32::Yes : Wine32::No;
    case FileKind::Script:
        return Has32BitPart(file, false) ? Wine32::Yes : Wine32::No;
    case FileKind::Other:
        break;
    }
    return Wine32::CannotTell;
}

void Report32BitProgram(CheckContext& context, const std::string& name, const std::string& game,
                        const std::string& file, const std::string& runner)
{
    context.Report(Severity::Note, "32-bit-program", name, game,
                   Quoted(file) + " is a 32-bit Windows program: Wine starts it only with its 32-bit part");
    if (!runner.empty() && CanRun32BitPrograms(runner) == Wine32::No)
        context.Report(Severity::Warning, "no-32-bit-wine", name, game,
                       "The Wine the menu would use, " + Quoted(runner) + ", has no 32-bit part, so " + Quoted(file)
                           + " will not start. On Debian and Ubuntu add it with: sudo dpkg --add-architecture i386 && "
                             "sudo apt update && sudo apt install wine32:i386");
}
