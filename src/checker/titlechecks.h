#pragma once

#include "checkcontext.h"

#include <string>

// Warnings for a title that shows oddly in the list: blanks at its start or
// end that the INI reader keeps (no-break and other wide spaces), control
// characters.
void CheckTitle(CheckContext& context, const std::string& file, const std::string& title, int line);
