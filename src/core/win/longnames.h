#pragma once

// Names longer than MAX_PATH. A collection may name files of up to 255
// characters relative to its folder, which become longer than MAX_PATH (260
// with the ending NUL) once the system makes them absolute
// ("C:\Users\...\collection\" + 255). File functions take such a name in the
// long-path form ("\\?\" and the full path); CreateProcessW does not, and is
// given the program's short name where the file system has one.

#include <optional>
#include <string>
#include <string_view>

// The full path of name (GetFullPathNameW), or empty when the system gives
// none (GetLastError tells why).
std::wstring FullPath(const std::wstring& name);

// The current folder (GetCurrentDirectoryW), or empty.
std::wstring CurrentFolder();

// The long-path form of a full path (as GetFullPathNameW gives it) that is
// too long for MAX_PATH: "\\?\" and the path with backslashes only,
// "\\?\UNC\server\share\..." for "\\server\share\..."; a full path that fits
// MAX_PATH, or is in that form or a device's ("\\.\") already, as it is.
std::wstring LongPathForm(std::wstring_view fullPath);

// The short name of the file whose full path is fullPath (GetShortPathNameW,
// given the long-path form), without the long-path prefix; empty when the
// system gives none.
std::wstring ShortPath(const std::wstring& fullPath);

// The name given to CreateProcessW for a program named name whose full path
// is fullPath and whose short name (GetShortPathNameW of the long-path form,
// empty when the file system gives none) is shortPath: name itself when the
// full path fits MAX_PATH, else the short name without its "\\?\" when that
// fits, else nothing (the program cannot be started).
std::optional<std::wstring> ChooseProgramName(std::wstring_view name, std::wstring_view fullPath,
                                              std::wstring_view shortPath);

// The name the file functions are given for a file the collection names
// (UTF-8): the name composed with the collection's folder (see
// collectionfolder.h), in the long-path form when its full path does not fit
// MAX_PATH. Nothing when the name cannot be given to the system (see
// ToWideName).
std::optional<std::wstring> SystemFileName(std::string_view name);

// The name CreateProcessW is given for program (UTF-8), by ChooseProgramName;
// nothing, and the reason in the menu.process log, when a program whose full
// name is too long has no short name.
std::optional<std::wstring> SystemProgramName(const std::string& program);
