#pragma once

#include <string>
#include <string_view>

// A word as it goes on a Windows command line, from which a program reads
// its words back (CommandLineToArgvW, the C runtime): unchanged when it is
// not empty and holds no blank, tab, line break or double quote; else in
// double quotes, with each quote escaped by a backslash and the backslashes
// just before a quote, or before the closing one, doubled. Portable, so that
// every system can check the rule.
std::string WindowsCommandLineWord(std::string_view word);
