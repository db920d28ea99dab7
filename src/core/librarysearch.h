#pragma once

// On Windows, restricts the search for the DLLs that the program loads while
// it runs to the system folder, so that no DLL lying in the program's folder
// (a collection's root: old games' folders often hold winmm.dll or ddraw.dll
// wrappers) or in the current folder is ever loaded. Called first thing in
// main. Elsewhere nothing.
#ifdef _WIN32
void RestrictLibrarySearch();
#else
inline void RestrictLibrarySearch() {}
#endif
