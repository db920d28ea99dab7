#pragma once

#include <string>

// The bytes of a small Windows (PE) program's file, 32- or 64-bit, with the
// given manifest as its resource (none when empty) and as many icons (icon
// groups, ids 1, 2, ...). Enough for what reads headers and resources; it is
// not meant to run.
std::string PeProgramBytes(bool is32Bit, const std::string& manifest = {}, int icons = 0);
