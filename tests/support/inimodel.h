#pragma once

#include <string>
#include <string_view>
#include <vector>

// A plain model of the INI rules (see inifile.h) that works on decoded lines,
// one at a time, without any of the reader's shortcuts. The unit tests and the
// fuzzer check the reader, which works on the bytes, against it.

// The file's lines, decoded as DecodeText decodes and trimmed of blanks.
std::vector<std::string> IniModelLines(std::string_view bytes);

// The names of the listed sections, each time one is written, in order.
std::vector<std::string> IniModelNames(const std::vector<std::string>& lines);

// The key=value lines of the section's first occurrence, the first of each key.
std::vector<std::string> IniModelValues(const std::vector<std::string>& lines, std::string_view section);
