#pragma once

#include <string>

// Files are named by the collection as Windows would name them: "\" separates
// folders and letter case does not matter. Returns the name of the existing
// file this denotes on this system, or, when nothing matches, the name with
// "/" as separator (so that opening it fails with the system's own reason).
// On Windows the name is returned unchanged: the system does this itself.
std::string ResolveWindowsName(const std::string& name);
