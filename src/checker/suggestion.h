#pragma once

#include <string>
#include <string_view>
#include <vector>

// The known name that an unknown one was most likely meant to be (a letter
// missing, doubled, swapped or mistyped), letter case ignored; empty when none
// is close enough.
std::string NearestName(std::string_view unknown, const std::vector<std::string>& known);
