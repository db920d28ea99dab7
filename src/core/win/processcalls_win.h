#pragma once

#include <windows.h>

#include <shellapi.h>

// The system calls that start programs on Windows, which tests replace: Wine
// runs every program with administrator rights, so it never refuses a start
// with ERROR_ELEVATION_REQUIRED, nor asks the user.
struct ProcessCalls {
    decltype(&CreateProcessW) createProcess = &CreateProcessW;
    decltype(&ShellExecuteExW) shellExecute = &ShellExecuteExW;
};

// The calls CreateProgramProcess makes; the system's own unless a test
// replaced them.
ProcessCalls& SystemProcessCalls();
