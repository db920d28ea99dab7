#pragma once

#include <windows.h>

#include <shellapi.h>
#include <winnetwk.h>

// WNetGetUniversalNameW of the system's mpr.dll, loaded from the system
// folder on first use; ERROR_NOT_SUPPORTED where it cannot be loaded.
DWORD WINAPI SystemUniversalName(LPCWSTR localPath, DWORD infoLevel, LPVOID buffer, LPDWORD bufferSize);

// The system calls that start programs on Windows, which tests replace: Wine
// runs every program with administrator rights, so it never refuses a start
// with ERROR_ELEVATION_REQUIRED, nor asks the user; nor does it map drive
// letters to network shares; nor does its cmd refuse a current folder on a
// network share, and its system folder is where Windows' is.
struct ProcessCalls {
    decltype(&CreateProcessW) createProcess = &CreateProcessW;
    decltype(&ShellExecuteExW) shellExecute = &ShellExecuteExW;
    decltype(&GetDriveTypeW) driveType = &GetDriveTypeW;
    decltype(&SystemUniversalName) universalName = &SystemUniversalName;
    decltype(&GetCurrentDirectoryW) currentDirectory = &GetCurrentDirectoryW;
    decltype(&GetSystemDirectoryW) systemDirectory = &GetSystemDirectoryW;
};

// The calls CreateProgramProcess makes; the system's own unless a test
// replaced them.
ProcessCalls& SystemProcessCalls();

// A full path on a drive letter that maps a network share, as the share's
// own name ("\\server\share\folder\file"), which an elevated program can
// reach: it does not see the user's drive letters. Any other path as it is.
std::wstring NetworkShareName(const std::wstring& fullPath);
