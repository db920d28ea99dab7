#pragma once

#include "process.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Starts the program called name as a separate process and returns at once,
// without waiting for it. arguments are its words, by convention beginning
// with the name itself. Returns the new process's id, or -1 with the reason
// in *error when nothing was started.
//
// A name without extension stands for name.EXE, name.BAT or name.CMD, the
// first that exists; a name with one is taken as it is. Nothing is searched
// along PATH. On Windows a .BAT or .CMD file runs through the interpreter
// that COMSPEC names, with the words CmdBatchWords gives, so that cmd.exe
// reads back the file's name. Elsewhere a batch file, and a Windows program
// that the system cannot start itself, run through the Windows-program
// runner (WindowsProgramRunner): it gets the file and the arguments after
// the first; without a runner nothing starts and the log says why.
std::int64_t StartProgram(const std::string& name, const std::vector<std::string>& arguments,
                          StartError* error = nullptr);

// How a program would be started, decided by the start rules before the
// system is asked: what StartProgram carries out and what the checker
// reports.
enum class StartRoute {
    Program, // the file found, started itself
    Batch,   // a batch file, through the interpreter COMSPEC names
    Runner,  // through the Windows-program runner: a batch file, or a Windows program the system refused
};

// A command given to the system: the file it starts and its words.
struct StartCommand {
    std::string program;
    std::vector<std::string> words;
};

struct StartDecision {
    std::vector<std::string> candidates; // the names tried, in order
    std::string found;                   // the first of them that exists; empty when none does
    StartRoute route = StartRoute::Program;
    std::string interpreter;  // Batch: what COMSPEC names (empty when unset)
    std::string runner;       // Runner: the runner (empty when there is none)
    std::string batchRefusal; // Batch, Runner: why cmd cannot be given the file's name
    std::vector<std::string> given; // the words asked for, the name first
    // What is started; nothing when nothing would start, and then the
    // reason and its detail for the log.
    std::optional<StartCommand> command;
    StartError failure = StartError::None;
    std::string why;
};

// The start rules as a whole: which candidate is found, by which route it
// would start, with which words, or why nothing would. Asks the system only
// which files exist and what COMSPEC and the runner are.
StartDecision DecideStart(const std::string& name, const std::vector<std::string>& arguments);

// The decision to start the file found (a batch file, or a Windows program
// the system refused) through the Windows-program runner, for kindOfFile
// ("a batch file for Windows"): the runner gets the file and the given
// words after the first. Without a runner, nothing starts.
StartDecision DecideRunnerStart(StartDecision decision, const char* kindOfFile);

// The decision after the system refused decision's command for kind: a
// Windows program that this system cannot start itself goes to the runner
// (Wine), as a collection made for Windows expects; anything else starts
// nothing, and the decision says what was refused.
StartDecision DecideAfterRefusal(StartDecision decision, StartError kind);

// A readable text for a kind of failure, for the log.
std::string StartErrorText(StartError error);

// The rules StartProgram follows, each on its own.

// Whether the last component of name (after its last "/" or "\") contains a
// ".".
bool HasExtension(const std::string& name);

// The text from the last "." of name to its end when name has an extension,
// else the empty text.
std::string Extension(const std::string& name);

// The names tried in turn for name: name itself when it has an extension,
// else name with ".EXE", ".BAT" and ".CMD" appended.
std::vector<std::string> StartCandidates(const std::string& name);

// Whether the candidate is a batch file: its extension is ".BAT" or ".CMD",
// letter case ignored.
bool IsBatchFile(const std::string& candidate);

// The words of an ordinary program's command line: the arguments with the
// first one replaced by programWord (the program's name in the form the system
// wants). An empty argument list gives programWord alone.
std::vector<std::string> ProgramWords(const std::string& programWord, const std::vector<std::string>& arguments);

// The words that make Windows' cmd.exe run batchFile from the menu's folder
// menuFolder, joined by one blank into its command line: the interpreter,
// "/d" and "/v:off" (the user's AutoRun commands and delayed expansion stay
// out), "/s", "/c", then the file's name with "\" for "/" in double quotes,
// followed by the arguments after the first, all of that enclosed in one
// more pair of quotes ("/s" has cmd drop exactly that pair). Within quotes
// cmd takes blanks, "&", "^", "(" and ")" as they are, but it still expands
// "%" and cannot hold a quote or a line break: for such a name it gives no
// words, and *refusal (when given) says why, for the log.
//
// cmd refuses a current folder on a network share ("\\server\share\..."):
// it starts in the Windows folder, where the relative name finds nothing.
// From such a folder the command first changes to it with "pushd" (which
// gives the share a drive letter of its own; "/e:on" makes sure pushd may),
// and starts the file only when that worked:
//   /d /e:on /v:off /s /c "pushd "\\server\share\folder" && "games\x\setup.bat""
// The folder's name is refused as the file's is.
std::optional<std::vector<std::string>> CmdBatchWords(const std::string& interpreterWord,
                                                       const std::string& batchFile,
                                                       const std::vector<std::string>& arguments,
                                                       const std::string& menuFolder,
                                                       std::string* refusal = nullptr);

// Whether folder is on a network share by its own name
// ("\\server\share\..."; "/" counts as "\"), not a drive letter.
bool IsNetworkShareFolder(const std::string& folder);
