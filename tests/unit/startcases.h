#pragma once

#include "startprogram.h"

#include <vector>

// The cases of StartProgram's search for the file to start, run with real
// files on each system. Every case passes the words {name, "more"}.

// What a test folder holds at a path: a program that records its start, a
// file without execute permission (POSIX only), a file that is no program,
// or a folder.
enum class Kind { Program, Plain, NoFormat, Folder };

struct Entry {
    const char* path;
    Kind kind;
};

// The systems a case runs on.
enum class On { EverySystem, Posix, Windows };

struct StartCase {
    const char* description;
    std::vector<Entry> entries;
    const char* name;
    // The entry that runs, "interpreter" (of batch files: COMSPEC on
    // Windows, the Windows-program runner elsewhere), or nullptr.
    const char* started;
    StartError error;
    On on = On::EverySystem;
};

// The cases that run on this system.
std::vector<StartCase> StartCasesOfThisSystem();
