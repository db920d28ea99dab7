#pragma once

#include "filereader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a Windows program's file tells about how Windows will start it, read
// from its headers and its manifest (a resource), on any system.
struct WindowsProgramFacts {
    bool is32Bit = false;
    // The level its manifest asks for: "asInvoker", "highestAvailable",
    // "requireAdministrator"; empty when it has no manifest or names none.
    std::string executionLevel;
    // Its icons (groups of icon images), in the order Windows counts them
    // for an index such as "setup.exe,1": their resource ids, 0 for those
    // named by a text.
    std::vector<std::uint32_t> iconIds;
    // The names and values of its version information's strings
    // ("FileDescription", "ProductName", ...), of every language it has.
    std::vector<std::pair<std::string, std::string>> versionStrings;
};

// The facts of a Windows (PE) program; nullopt when the file is none.
// Damaged headers or resources are read as far as they go: a manifest that
// cannot be found counts as none.
std::optional<WindowsProgramFacts> ReadWindowsProgram(const FileReader& read);

// The same for the file that the system's name file denotes (on POSIX a name
// already resolved the Windows way), in the collection's folder when it is
// relative; nullopt also when it cannot be read.
std::optional<WindowsProgramFacts> ReadWindowsProgramFile(const std::string& file);

// The level that a manifest's requestedExecutionLevel element names, empty
// when there is none.
std::string ExecutionLevel(std::string_view manifest);

// Why Windows will ask for administrator rights before it starts the program
// named fileName, empty when it will not: its manifest asks for them, or,
// for a 32-bit program whose manifest names no level, Windows' installer
// detection takes it for an installer by its name or by a name in its
// version information (file description, product name, original file name,
// internal name, company name).
std::string ElevationReason(const WindowsProgramFacts& facts, const std::string& fileName);
