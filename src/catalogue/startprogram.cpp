#include "startprogram.h"

#include "logging.h"
#include "quoted.h"
#include "stringlist.h"
#include "windowsprogram.h"

#include <algorithm>
#include <new>

namespace {

// The position just after the last "/" or "\" of name, 0 when it has neither.
std::size_t LastComponentStart(const std::string& name)
{
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::int64_t Fail(const std::string& name, const std::string& detail, StartError kind, StartError* error)
{
    MenuLog(LogCategory::Process) << "cannot start " << Quoted(name) << ' ' << detail << " - "
                                  << StartErrorText(kind);
    if (error)
        *error = kind;
    return -1;
}

void LogStarted(const std::string& program, const std::vector<std::string>& words, std::int64_t pid)
{
    MenuLog(LogCategory::Process) << "started " << Quoted(program) << " with words " << Quoted(words)
                                  << " as process " << pid;
}

} // namespace

bool HasExtension(const std::string& name)
{
    return name.find('.', LastComponentStart(name)) != std::string::npos;
}

std::string Extension(const std::string& name)
{
    if (!HasExtension(name))
        return {};
    return name.substr(name.rfind('.'));
}

std::vector<std::string> StartCandidates(const std::string& name)
{
    if (HasExtension(name))
        return {name};
    return {name + ".EXE", name + ".BAT", name + ".CMD"};
}

bool IsBatchFile(const std::string& candidate)
{
    const std::string extension = Extension(candidate);
    return SameTextIgnoringCase(extension, ".BAT") || SameTextIgnoringCase(extension, ".CMD");
}

std::vector<std::string> ProgramWords(const std::string& programWord, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{programWord};
    if (!arguments.empty())
        words.insert(words.end(), arguments.begin() + 1, arguments.end());
    return words;
}

bool IsNetworkShareFolder(const std::string& folder)
{
    const auto separator = [&](std::size_t at) { return at < folder.size() && (folder[at] == '\\' || folder[at] == '/'); };
    // "\\?\" and "\\.\" begin the system's own forms of a name, not a share.
    return separator(0) && separator(1) && folder.size() > 2 && folder[2] != '?' && folder[2] != '.';
}

std::optional<std::vector<std::string>> CmdBatchWords(const std::string& interpreterWord,
                                                       const std::string& batchFile,
                                                       const std::vector<std::string>& arguments,
                                                       const std::string& menuFolder,
                                                       std::string* refusal)
{
    const auto refuse = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // What cmd reads even within quotes, in a name given as what.
    const auto unsafe = [](const std::string& text, const std::string& what) -> std::string {
        if (text.find('%') != std::string::npos)
            return "cmd would read the \"%\" in " + what + " as the start of a variable";
        if (text.find('"') != std::string::npos)
            return "cmd cannot be given " + what + ", which holds a double quote";
        if (text.find_first_of("\r\n") != std::string::npos)
            return "cmd cannot be given " + what + ", which holds a line break";
        return {};
    };
    const bool fromShare = IsNetworkShareFolder(menuFolder);
    std::string why = unsafe(batchFile, "its name");
    if (why.empty() && fromShare)
        why = unsafe(menuFolder, "the menu's folder");
    if (!why.empty())
        return refuse(why);

    const auto backslashed = [](std::string name) {
        std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    };
    std::string command = "\"";
    if (fromShare)
        command += "pushd \"" + backslashed(menuFolder) + "\" && ";
    command += '"' + backslashed(batchFile) + '"';
    for (std::size_t i = 1; i < arguments.size(); ++i)
        command += ' ' + arguments[i];
    command += '"';
    // "/d": no AutoRun commands of the user's registry first (they may change
    // the folder); "/v:off": no delayed expansion of "!", whatever the
    // registry says; "/e:on": pushd gives a share a drive letter only with
    // the command extensions, which the registry may turn off.
    if (fromShare)
        return std::vector<std::string>{interpreterWord, "/d", "/e:on", "/v:off", "/s", "/c", command};
    return std::vector<std::string>{interpreterWord, "/d", "/v:off", "/s", "/c", command};
}

std::string StartErrorText(StartError error)
{
    switch (error) {
    case StartError::None:
        return "no error";
    case StartError::NoSuchFile:
        return "no such file";
    case StartError::NotEnoughMemory:
        return "not enough memory";
    case StartError::InvalidArgument:
        return "invalid argument";
    case StartError::TryAgain:
        return "resource temporarily unavailable";
    case StartError::NotExecutable:
        return "not an executable format";
    case StartError::Refused:
        return "the user did not allow it to run with administrator rights";
    }
    return "unknown error";
}

StartDecision DecideStart(const std::string& name, const std::vector<std::string>& arguments)
{
    StartDecision decision;
    decision.candidates = StartCandidates(name);
    // The words begin with the program's name by convention; a caller that
    // gives none gets that one.
    decision.given = arguments.empty() ? std::vector<std::string>{name} : arguments;
    // A name with a NUL would reach the system cut short: it names nothing.
    if (name.find('\0') == std::string::npos) {
        for (const std::string& tried : decision.candidates) {
            if (ProgramFileExists(tried)) {
                decision.found = tried;
                break;
            }
        }
    }
    if (decision.found.empty()) {
        decision.failure = StartError::NoSuchFile;
        decision.why = "(tried " + Quoted(decision.candidates) + ')';
        return decision;
    }

    if (!IsBatchFile(decision.found)) {
        std::vector<std::string> onCommandLine;
        for (const std::string& word : decision.given)
            onCommandLine.push_back(CommandLineWord(word));
        decision.command = StartCommand{decision.found,
                                        ProgramWords(CommandLineProgramName(decision.given.front()), onCommandLine)};
        return decision;
    }

    const bool byRunner = WindowsProgramsNeedARunner();
    decision.route = byRunner ? StartRoute::Runner : StartRoute::Batch;
    // The runner's cmd starts in the menu's folder, wherever that is.
    const std::string folder = byRunner ? std::string() : MenuFolder();
    if (!byRunner)
        decision.interpreter = CommandInterpreter();
    if (!CmdBatchWords({}, decision.found, decision.given, folder, &decision.batchRefusal)) {
        if (byRunner)
            decision.runner = WindowsProgramRunner();
        decision.failure = StartError::InvalidArgument;
        decision.why = "as batch file " + Quoted(decision.found) + ": " + decision.batchRefusal;
        return decision;
    }
    if (byRunner)
        return DecideRunnerStart(std::move(decision), "a batch file for Windows");
    if (decision.interpreter.empty()) {
        decision.failure = StartError::NoSuchFile;
        decision.why = "as batch file " + Quoted(decision.found) + ": COMSPEC is not set";
        return decision;
    }
    decision.command = StartCommand{
        decision.interpreter,
        *CmdBatchWords(CommandLineProgramName(decision.interpreter), decision.found, decision.given, folder)};
    return decision;
}

// The runner gets the file and the arguments after the first. (Wine starts
// a batch file through its own cmd, quoted as Windows quotes it; given
// "cmd /s /c" and the quoted name as words, it would quote them again its
// own way.)
StartDecision DecideRunnerStart(StartDecision decision, const char* kindOfFile)
{
    decision.route = StartRoute::Runner;
    decision.runner = WindowsProgramRunner();
    decision.command.reset();
    const std::string file = ResolveProgramName(decision.found);
    if (decision.runner.empty()) {
        decision.failure = StartError::NotExecutable;
        decision.why = "- " + file.substr(LastComponentStart(file)) + " is " + kindOfFile
                       + "; install Wine to start it (or name the program that runs Windows programs in "
                         "GAMEMENU_WINDOWS_RUNNER)";
        return decision;
    }
    std::vector<std::string> words{decision.runner, file};
    words.insert(words.end(), decision.given.begin() + 1, decision.given.end());
    decision.failure = StartError::None;
    decision.why.clear();
    decision.command = StartCommand{decision.runner, std::move(words)};
    return decision;
}

StartDecision DecideAfterRefusal(StartDecision decision, StartError kind)
{
    const bool throughRunner = decision.route == StartRoute::Runner;
    if (!throughRunner && kind == StartError::NotExecutable && WindowsProgramsNeedARunner()
        && ReadWindowsProgramFile(ResolveProgramName(decision.found)))
        return DecideRunnerStart(std::move(decision), "a Windows program");
    if (decision.command) {
        const StartCommand& command = *decision.command;
        decision.why = throughRunner ? "as " + Quoted(ResolveProgramName(decision.found)) + " through "
                                           + Quoted(command.program) + " with words " + Quoted(command.words)
                                     : "as " + Quoted(ResolveProgramName(command.program)) + " with words "
                                           + Quoted(command.words);
    }
    decision.failure = kind;
    decision.command.reset();
    return decision;
}

std::int64_t StartProgram(const std::string& name, const std::vector<std::string>& arguments, StartError* error)
{
    if (error)
        *error = StartError::None;
    try {
        StartDecision decision = DecideStart(name, arguments);
        while (decision.command) {
            const StartCommand& command = *decision.command;
            StartError kind = StartError::None;
            const std::int64_t pid = CreateProgramProcess(command.program, command.words, &kind);
            if (pid >= 0) {
                LogStarted(ResolveProgramName(command.program), command.words, pid);
                return pid;
            }
            decision = DecideAfterRefusal(std::move(decision), kind);
        }
        return Fail(name, decision.why, decision.failure, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = StartError::NotEnoughMemory;
        return -1;
    }
}
