#pragma once

#include <string>

// Why the system would refuse to start the existing file found (a folder, a
// file without execute permission); empty when nothing speaks against it.
std::string NotExecutableReason(const std::string& file);
