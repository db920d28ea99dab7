#include "programcheck.h"

#include "executable.h"
#include "filechecks.h"
#include "process.h"
#include "startprogram.h"
#include "windowsprogram.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

std::string QuotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + Quoted(names[i]);
    return text;
}

// Reads parts of the file that the system name file denotes.
FileReader PartReader(const std::string& file)
{
    auto stream = std::make_shared<std::ifstream>(std::filesystem::path(std::u8string(file.begin(), file.end())),
                                                  std::ios::binary);
    return [stream](std::uint64_t offset, std::size_t size) {
        std::string bytes;
        if (!*stream && !stream->eof())
            return bytes;
        stream->clear();
        stream->seekg(static_cast<std::streamoff>(offset));
        if (!*stream)
            return bytes;
        bytes.resize(size);
        stream->read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(stream->gcount()));
        return bytes;
    };
}

// Windows asks for administrator rights before it starts some programs: the
// menu then has the shell start them, and the user must say yes.
void ReportElevation(CheckContext& context, const std::string& name, const std::string& game,
                     const std::string& file)
{
    const std::optional<WindowsProgramFacts> facts = ReadWindowsProgram(PartReader(file));
    if (!facts)
        return;
    const std::string reason = ElevationReason(*facts, file);
    if (!reason.empty())
        context.Report(Severity::Note, "asks-for-administrator", name, game,
                       "Windows asks the user for administrator rights before it starts " + Quoted(file) + ": "
                           + reason);
}

} // namespace

void CheckProgram(CheckContext& context, const std::string& name, const std::string& game)
{
    const std::vector<std::string> candidates = StartCandidates(name);
    std::string found;
    for (const std::string& candidate : candidates) {
        if (ProgramFileExists(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) {
        const std::string message = candidates.size() == 1
                                        ? "The program does not exist: nothing starts"
                                        : "No program of this name exists (tried, in order: " + QuotedList(candidates)
                                              + "): nothing starts";
        context.Report(Severity::Error, "missing-program", name, game, message);
        return;
    }
    const std::string file = ResolveProgramName(found);
    // The suffix the menu appends is the system's way of naming programs,
    // not the author's: "install" found as "install.exe" is exact.
    std::string written = found;
    const std::size_t appended = found.size() - name.size();
    if (appended > 0 && file.size() >= appended)
        written = name + file.substr(file.size() - appended);
    CheckFoundName(context, written, file, game);

    if (IsBatchFile(found)) {
        std::string refusal;
        if (!CmdBatchWords("cmd.exe", found, {found}, &refusal))
            context.Report(Severity::Error, "batch-name", name, game,
                           "On Windows nothing starts: " + Quoted(found) + " is a batch file, and " + refusal
                               + "; rename it");
        const std::string interpreter = CommandInterpreter();
        if (interpreter.empty()) {
            context.Report(Severity::Error, "no-comspec", name, game,
                           Quoted(found) + " is a batch file, which runs through the interpreter that COMSPEC names, "
                                           "and COMSPEC is not set: nothing starts");
            return;
        }
        const std::string reason = ProgramFileExists(interpreter) ? NotExecutableReason(ResolveProgramName(interpreter))
                                                                  : "it does not exist";
        if (!reason.empty())
            context.Report(Severity::Error, "not-executable", name, game,
                           Quoted(found) + " is a batch file, and its interpreter " + Quoted(interpreter)
                               + " (COMSPEC) cannot start: " + reason);
        return;
    }
    // Collections are made for Windows: what Windows will ask is told on
    // every system.
    ReportElevation(context, name, game, file);
    const std::string reason = NotExecutableReason(file);
    if (!reason.empty())
        context.Report(Severity::Error, "not-executable", name, game,
                       "Cannot start " + Quoted(file) + ": " + reason);
}
