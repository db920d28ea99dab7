#pragma once

#include <string>
#include <vector>

// How the checker was started, as far as it changes what it does. On
// Windows people start it from Explorer: a double click, or a folder dropped
// on it. Windows then gives it a console window of its own, which closes the
// moment it ends: the author would read nothing.
struct StartFacts {
    // The processes attached to its console (GetConsoleProcessList): 1 when
    // the console is its own, more when it shares one with a command prompt
    // or a script, 0 when it has none (and on systems without consoles).
    unsigned consoleProcesses = 0;
    // Whether its standard input and output are that console, and the
    // console has a window: someone can read the report and press a key.
    bool consoleIsInteractive = false;
    std::vector<std::string> arguments; // without the program's name
    std::string programFolder;          // the folder its own file lies in
};

struct StartPlan {
    std::vector<std::string> arguments; // to check with
    bool waitForKey = false;            // before it ends, so that the window stays
};

// Alone in an interactive console it checks the folder dropped on it (its
// arguments) or, given none, the folder it lies in (not the current folder,
// which Explorer sets for a double click but not always for a drop), and
// waits for a key at the end. Otherwise it does what its arguments say and
// never waits.
StartPlan PlanStart(const StartFacts& facts);

// The line written before it waits.
inline constexpr const char* PressAnyKeyLine = "Press any key to close this window.";
