#pragma once

#include <string_view>

// Where enabled log lines go on this system: standard error, and on Windows
// the debugger's output as well. line ends with a line break.
void WriteLogOutput(std::string_view line);
