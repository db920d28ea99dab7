#pragma once

#include <string>

// The folder that the collection's relative names are read in. The menu
// names every file relative to its current folder and sets nothing here. The
// checker sets the folder it checks, so that it reads a foreign collection
// without changing into it: every name stays as the menu writes it (in
// messages too), and only what is handed to the system is composed with the
// folder. Set once, before any file is read.
void SetCollectionFolder(std::string folder);

// The name handed to the system for a file that the collection names: a
// relative name composed with the collection's folder (when one is set);
// an absolute name (on Windows also one with a drive or a leading "\" or "/")
// as it is. Both "/" and "\" end a folder on Windows, "/" elsewhere.
std::string InCollectionFolder(const std::string& name);
