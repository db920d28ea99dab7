#pragma once

// The DLLs that are not on the system's KnownDLLs list (winmm, comctl32) are
// not imported: they are loaded while the program runs, from the system folder
// only, so that a DLL of the same name in the program's folder is never
// loaded in their place.

#include <windows.h>

#include <string>

// A DLL of the system, loaded from the system folder on first use and kept
// for the run; nullptr when it cannot be loaded. Uses LoadLibraryExW with
// LOAD_LIBRARY_SEARCH_SYSTEM32 where the system has it (Windows 8 on, and
// Windows 7 with update KB2533623, told by kernel32's AddDllDirectory), else
// the DLL's full name in the system folder.
HMODULE SystemLibrary(const wchar_t* name);

// The full name of a file in the system folder (GetSystemDirectoryW).
std::wstring SystemFolderFile(const wchar_t* name);

// A function of a system DLL, or nullptr when the DLL or the function is not
// there.
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name)
{
    HMODULE module = SystemLibrary(library);
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    // Through the generic function type, which converts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}
