#pragma once

#include "checkcontext.h"

// A collection made for a disc may carry an autorun.inf at its root, with
// which Windows starts the menu when the disc is inserted (or offers to).
// When there is one: its [autorun] section and keys, the program open= starts
// (an existing Windows program, found from the root as Windows reads the
// line), the icon icon= names (an existing icon file, or a program with an
// icon at that index), and every name in the collection, which a disc
// (ISO 9660 with Joliet) must hold as it is written.
void CheckAutorun(CheckContext& context);
