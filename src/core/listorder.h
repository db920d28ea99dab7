#pragma once

#include <string>
#include <vector>

// The order of texts in a sorted list: the system's order (by the user's
// locale, ignoring letter case; see localeorder.h), ties broken by the plain
// text (UTF-16 code units, as the systems compare it) so that the order
// never depends on the order the texts came in.
void SortInListOrder(std::vector<std::string>& items);
