#pragma once

#include <string>
#include <vector>

// Sorts items as this system's list does, in a locale that orders the test
// titles as English does. Each system's list-order test file defines it.
void SortAsTheListDoes(std::vector<std::string>& items);
