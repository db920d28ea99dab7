#pragma once

#include <string>
#include <string_view>
#include <vector>

// The structure of an INI file as TIniFile reads it, every occurrence kept:
// for tools that check a file and must agree with the menu's reader. Both see
// the lines through the same scanner (iniscanner.h).

struct IniKeyLine {
    std::string key;   // trimmed, as written
    std::string value; // trimmed, enclosing quotes removed
    int line = 0;      // 1-based line number in the file
};

struct IniSectionOutline {
    std::string name;  // trimmed, as written
    int line = 0;      // 1-based line number of its "[...]" line
    bool listed = true; // false for a section the reader does not list (an empty name)
    std::vector<IniKeyLine> keys; // every key line, in file order, duplicates included
};

struct IniOutline {
    std::vector<IniSectionOutline> sections; // in file order, every occurrence
};

// Decodes bytes as DecodeText does and outlines them.
IniOutline OutlineIni(std::string_view bytes);
