#pragma once

#include "checkcontext.h"
#include "utf8path.h"

#include <filesystem>
#include <string>

// Each check reads a file exactly as the menu does (the same code, the same
// limits) and reports what the menu's user would meet. path is the name as
// the menu uses it, written the Windows way; game is empty for the menu's own
// files.

// A text the menu loads into a memo (help, about, a description): an error
// when the menu's load fails. Returns whether it loads.
bool CheckTextFile(CheckContext& context, const std::string& path, const std::string& game);

// A picture the menu loads (a logo, a screenshot): an error when the menu's
// load fails, a warning when it is not of the size the window shows it at
// (sizeNote tells what then happens). Returns whether it loads.
bool CheckPictureFile(CheckContext& context, const std::string& path, const std::string& game, int width,
                      int height, const std::string& sizeNote);

// A cue: a warning when the default sound plays instead.
void CheckWaveFile(CheckContext& context, const std::string& path);

// A warning when the file found for a name is not the name as written: it
// was found only by reading "\" as "/" or by ignoring letter case.
void CheckFoundName(CheckContext& context, const std::string& written, const std::string& found,
                    const std::string& game);
