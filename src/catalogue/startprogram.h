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

// The words that make Windows' cmd.exe run batchFile, joined by one blank
// into its command line: the interpreter, "/d" and "/v:off" (the user's
// AutoRun commands and delayed expansion stay out), "/s", "/c", then the file's name
// with "\" for "/" in double quotes, followed by the arguments after the
// first, all of that enclosed in one more pair of quotes ("/s" has cmd drop
// exactly that pair). Within quotes cmd takes blanks, "&", "^", "(" and ")"
// as they are, but it still expands "%" and cannot hold a quote or a line
// break: for such a name it gives no words, and *refusal (when given) says
// why, for the log.
std::optional<std::vector<std::string>> CmdBatchWords(const std::string& interpreterWord,
                                                       const std::string& batchFile,
                                                       const std::vector<std::string>& arguments,
                                                       std::string* refusal = nullptr);
