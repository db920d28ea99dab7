#pragma once

#include "checkcontext.h"

#include <functional>

// Called after each game is checked, with the number done and the total.
using CheckProgress = std::function<void(int done, int total)>;

// The catalogue: its titles as the menu lists them, the structure of each
// game's section, and every file a game names, read and judged as the menu
// reads and starts it on selection and on Install Game.
void CheckCatalogue(CheckContext& context, const CheckProgress& progress);
