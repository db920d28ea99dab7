#pragma once

#include "checkcontext.h"

// The menu texts file, section "settings": every one of the 19 texts the
// window shows set and not empty, no key the menu does not read.
void CheckMenuTexts(CheckContext& context);
