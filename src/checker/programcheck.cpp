#include "programcheck.h"

#include "documentcheck.h"
#include "executable.h"
#include "filechecks.h"
#include "installerdocument.h"
#include "process.h"
#include "startprogram.h"
#include "windowsprogram.h"
#include "wine32check.h"

#include <optional>

namespace {

std::string QuotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + Quoted(names[i]);
    return text;
}

// Windows asks for administrator rights before it starts some programs: the
// menu then has the shell start them, and the user must say yes.
void ReportElevation(CheckContext& context, const std::string& name, const std::string& game,
                     const std::string& file, const WindowsProgramFacts& facts)
{
    const std::string reason = ElevationReason(facts, file);
    if (!reason.empty())
        context.Report(Severity::Note, "asks-for-administrator", name, game,
                       "Windows asks the user for administrator rights before it starts " + Quoted(file) + ": "
                           + reason);
}

// Where the system cannot start Windows programs itself, the menu has the
// runner (Wine) start them: whether there is one here.
void ReportRunner(CheckContext& context, const std::string& name, const std::string& game, const std::string& file,
                  const std::string& runner, const char* kindOfFile)
{
    if (runner.empty())
        context.Report(Severity::Note, "windows-runner", name, game,
                       Quoted(file) + " is " + kindOfFile + ", and this system has no Wine to start it: here the "
                                      "menu starts nothing and logs why (on Windows it starts)");
    else
        context.Report(Severity::Note, "windows-runner", name, game,
                       Quoted(file) + " is " + kindOfFile + ": here the menu starts it with " + Quoted(runner));
}

} // namespace

void CheckProgram(CheckContext& context, const std::string& name, const std::string& game)
{
    const StartDecision decision = DecideStart(name, {name});
    const std::string& found = decision.found;
    if (found.empty()) {
        const std::vector<std::string>& candidates = decision.candidates;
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

    if (decision.route != StartRoute::Program) {
        if (!decision.batchRefusal.empty())
            context.Report(Severity::Error, "batch-name", name, game,
                           "On Windows nothing starts: " + Quoted(found) + " is a batch file, and "
                               + decision.batchRefusal + "; rename it");
        if (decision.route == StartRoute::Runner) {
            ReportRunner(context, name, game, file, decision.runner, "a batch file for Windows");
            return;
        }
        const std::string& interpreter = decision.interpreter;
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
    const std::optional<WindowsProgramFacts> facts = ReadWindowsProgramFile(file);
    if (facts) {
        ReportElevation(context, name, game, file, *facts);
        // Where the system cannot start the program itself, the menu's rules
        // turn to the runner.
        const StartDecision refused = DecideAfterRefusal(decision, StartError::NotExecutable);
        if (refused.route == StartRoute::Runner) {
            ReportRunner(context, name, game, file, refused.runner, "a Windows program");
            if (facts->is32Bit)
                Report32BitProgram(context, name, game, file, refused.runner);
            return;
        }
    } else if (const std::optional<InstallerDocument> document = ReadInstallerDocumentFile(file)) {
        // Packages and shortcuts are opened by Explorer through the program
        // registered for them; the menu starts programs only, on every system.
        ReportInstallerDocument(context, name, game, file, *document);
        return;
    }
    const std::string reason = NotExecutableReason(file);
    if (!reason.empty())
        context.Report(Severity::Error, "not-executable", name, game,
                       "Cannot start " + Quoted(file) + ": " + reason);
}
