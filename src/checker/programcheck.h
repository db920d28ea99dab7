#pragma once

#include "checkcontext.h"

#include <string>

// A program the menu starts (a game's installer, the DirectX installer),
// judged by the menu's own start rules (DecideStart): the candidates tried,
// in order, the route, and whether the system would start the file.
// Errors when the menu would start nothing. file names the finding's file
// (the name as composed).
void CheckProgram(CheckContext& context, const std::string& name, const std::string& game);
