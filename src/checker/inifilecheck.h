#pragma once

#include "checkcontext.h"
#include "inioutline.h"

#include <optional>
#include <string>

// Reads an INI file of the data folder as TIniFile does (a missing,
// unreadable or too large file reads as empty) and outlines it; a warning and
// nothing when it reads as empty for one of those reasons. consequence tells
// what an empty file means to the menu.
std::optional<IniOutline> ReadIniOutline(CheckContext& context, const std::string& path,
                                         const std::string& consequence);
