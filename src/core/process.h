#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why a program could not be started.
enum class StartError {
    None,
    NoSuchFile,
    NotEnoughMemory,
    InvalidArgument,
    TryAgain,
    NotExecutable,
    // Windows asked the user for administrator rights, and the user said no.
    Refused,
};

// The file that a program name written for Windows denotes on this system:
// on POSIX the name resolved as Windows would ("\" as separator, letter case
// ignored where the name as written does not exist); on Windows the name.
std::string ResolveProgramName(const std::string& name);

// Whether a file or folder of that name exists (a folder counts). A name that
// holds a NUL or cannot be given to the system unchanged never exists.
bool ProgramFileExists(const std::string& name);

// A program's name and a further word as the program's command line carries
// them. On Windows, where a program reads its words back from one line: the
// name with "\" for "/", and each quoted where it needs it
// (WindowsCommandLineWord), so that the program reads back what was given,
// blanks included; the name's short form only where the name alone would
// not leave room on the system's longest command line. On POSIX, where the
// words are given one by one, both unchanged.
std::string CommandLineProgramName(const std::string& name);
std::string CommandLineWord(const std::string& word);

// The command interpreter for batch files. On Windows the value of the
// environment variable COMSPEC where that is a full name ("C:\..." or
// "\\server\share\..."), else the system folder's cmd.exe: the system would
// complete a relative name from the current folder, the collection's, and
// run a cmd.exe that lies there. Elsewhere COMSPEC's value, or the empty
// text when it is not set (it names no interpreter that could run a batch
// file there).
std::string CommandInterpreter();

// The menu's current folder as the system names it: on Windows
// "C:\collection", or "\\server\share\collection" when the menu was
// started from a network share. Empty when the system does not say.
std::string MenuFolder();

// Whether this system starts Windows programs and batch files only through
// a runner (POSIX systems), rather than itself (Windows).
bool WindowsProgramsNeedARunner();

// The runner of Windows programs and batch files where the system cannot
// start them: the program that GAMEMENU_WINDOWS_RUNNER names, else "wine",
// looked up along PATH when named without a folder (like COMSPEC, the runner
// is looked up; the installer never is). Empty when there is none, and on
// Windows.
std::string WindowsProgramRunner();

// Starts program as a separate process without waiting for it, with the
// menu's environment and current folder; words are its command line, the
// first word standing for the program itself. Nothing is searched along PATH.
// Returns the new process's id, or -1 with the reason in *error. On Windows
// a program that needs administrator rights is started the way Explorer
// starts it, so that Windows asks the user (it then gets the user's
// environment, not the menu's); every failure is logged with the system's
// error code and text.
std::int64_t CreateProgramProcess(const std::string& program, const std::vector<std::string>& words,
                                  StartError* error);

// What CreateProgramProcess returns when a start fails: -1, the reason in
// *error when one is asked for. For the system's implementations of it.
inline std::int64_t FailedStart(StartError kind, StartError* error)
{
    if (error)
        *error = kind;
    return -1;
}
