#pragma once

#include "cataloguecheck.h"
#include "finding.h"

#include <string>

// Whether the current folder holds a data folder ("./menudata/", found as
// the menu finds it) to check.
bool HasDataFolder();

// Checks the collection that the menu shows when started in the current
// folder: every file it reads, plays or starts, with the menu's own code.
// Reads only; writes and starts nothing.
CheckResult CheckCollection(const CheckProgress& progress = {});
