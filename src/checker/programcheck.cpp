#include "programcheck.h"

#include "executable.h"
#include "filechecks.h"
#include "process.h"
#include "startprogram.h"

namespace {

std::string QuotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + Quoted(names[i]);
    return text;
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
    const std::string reason = NotExecutableReason(file);
    if (!reason.empty())
        context.Report(Severity::Error, "not-executable", name, game,
                       "Cannot start " + Quoted(file) + ": " + reason);
}
