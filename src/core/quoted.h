#pragma once

#include <string>
#include <string_view>
#include <vector>

// A name in double quotes, as messages and logs show it. A NUL byte, which
// would end the text for the system, shows as \0.
std::string Quoted(std::string_view text);
// Names in brackets, each quoted, separated by ", ".
std::string Quoted(const std::vector<std::string>& texts);

// Any text in double quotes on one line of a log: a backslash before quotes
// and backslashes, line breaks, tabs and NUL as \n, \r, \t and \0, so that a
// reader can take the line apart again.
std::string QuotedOnOneLine(std::string_view text);
