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

// Starts a Windows program or batch file through the runner: the runner
// gets the file and the arguments after the first. (Wine starts a batch file
// through its own cmd, quoted as Windows quotes it; given "cmd /s /c" and the
// quoted name as words, it would quote them again its own way.)
std::int64_t StartWithRunner(const std::string& name, const std::string& candidate,
                             const std::vector<std::string>& given, const char* kindOfFile, StartError* error)
{
    const std::string file = ResolveProgramName(candidate);
    const std::string runner = WindowsProgramRunner();
    if (runner.empty())
        return Fail(name,
                    "- " + file.substr(LastComponentStart(file)) + " is " + kindOfFile
                        + "; install Wine to start it (or name the program that runs Windows programs in "
                          "GAMEMENU_WINDOWS_RUNNER)",
                    StartError::NotExecutable, error);
    std::vector<std::string> words{runner, file};
    if (!given.empty())
        words.insert(words.end(), given.begin() + 1, given.end());
    StartError kind = StartError::None;
    const std::int64_t pid = CreateProgramProcess(runner, words, &kind);
    if (pid < 0)
        return Fail(name, "as " + Quoted(file) + " through " + Quoted(runner) + " with words " + Quoted(words), kind,
                    error);
    LogStarted(runner, words, pid);
    return pid;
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

std::optional<std::vector<std::string>> CmdBatchWords(const std::string& interpreterWord,
                                                       const std::string& batchFile,
                                                       const std::vector<std::string>& arguments,
                                                       std::string* refusal)
{
    const auto refuse = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    if (batchFile.find('%') != std::string::npos)
        return refuse("cmd would read the \"%\" in its name as the start of a variable");
    if (batchFile.find('"') != std::string::npos)
        return refuse("cmd cannot be given a name that holds a double quote");
    if (batchFile.find_first_of("\r\n") != std::string::npos)
        return refuse("cmd cannot be given a name that holds a line break");

    std::string name = batchFile;
    std::replace(name.begin(), name.end(), '/', '\\');
    std::string command = "\"\"" + name + '"';
    for (std::size_t i = 1; i < arguments.size(); ++i)
        command += ' ' + arguments[i];
    command += '"';
    // "/d": no AutoRun commands of the user's registry first (they may change
    // the folder); "/v:off": no delayed expansion of "!", whatever the
    // registry says.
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

std::int64_t StartProgram(const std::string& name, const std::vector<std::string>& arguments, StartError* error)
{
    if (error)
        *error = StartError::None;

    std::string program;
    std::vector<std::string> words;
    std::vector<std::string> givenWords;
    std::string found;
    try {
        // The words begin with the program's name by convention; a caller
        // that gives none gets that one.
        const std::vector<std::string> given = arguments.empty() ? std::vector<std::string>{name} : arguments;

        std::string candidate;
        if (name.find('\0') == std::string::npos) {
            for (const std::string& tried : StartCandidates(name)) {
                if (ProgramFileExists(tried)) {
                    candidate = tried;
                    break;
                }
            }
        }
        if (candidate.empty())
            return Fail(name, "(tried " + Quoted(StartCandidates(name)) + ')', StartError::NoSuchFile, error);

        if (IsBatchFile(candidate)) {
            std::string refusal;
            if (!CmdBatchWords({}, candidate, given, &refusal))
                return Fail(name, "as batch file " + Quoted(candidate) + ": " + refusal, StartError::InvalidArgument,
                            error);
            if (WindowsProgramsNeedARunner())
                return StartWithRunner(name, candidate, given, "a batch file for Windows", error);
            const std::string interpreter = CommandInterpreter();
            if (interpreter.empty())
                return Fail(name, "as batch file " + Quoted(candidate) + ": COMSPEC is not set",
                            StartError::NoSuchFile, error);
            program = interpreter;
            words = *CmdBatchWords(CommandLineProgramName(interpreter), candidate, given);
        } else {
            program = candidate;
            std::vector<std::string> onCommandLine;
            for (const std::string& word : given)
                onCommandLine.push_back(CommandLineWord(word));
            words = ProgramWords(CommandLineProgramName(given.front()), onCommandLine);
        }
        givenWords = given;
        found = candidate;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = StartError::NotEnoughMemory;
        return -1;
    }

    StartError kind = StartError::None;
    const std::int64_t pid = CreateProgramProcess(program, words, &kind);
    // A Windows program that the system cannot start itself goes to the
    // runner (Wine), as a collection made for Windows expects.
    if (pid < 0 && kind == StartError::NotExecutable && WindowsProgramsNeedARunner()) {
        try {
            if (ReadWindowsProgramFile(ResolveProgramName(found)))
                return StartWithRunner(name, found, givenWords, "a Windows program", error);
        } catch (const std::bad_alloc&) {
            return Fail(name, "as Windows program " + Quoted(found), StartError::NotEnoughMemory, error);
        }
    }
    if (pid < 0)
        return Fail(name, "as " + Quoted(ResolveProgramName(program)) + " with words " + Quoted(words), kind, error);
    LogStarted(ResolveProgramName(program), words, pid);
    return pid;
}
