#pragma once

#include <string>
#include <vector>

// What the command line asks for.
struct CheckerArguments {
    std::string folder = "."; // the folder the menu would be started in
    bool folderGiven = false;
    bool json = false;
    bool help = false;
    std::string error; // not empty: the command line is wrong, and why
};

// args without the program's name. "--" ends the options.
CheckerArguments ParseCheckerArguments(const std::vector<std::string>& args);

// The text of --help.
std::string CheckerHelp();
