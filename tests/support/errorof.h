#pragma once

#include <functional>
#include <string>

// The message of the Exception that action raises, or "(no error)".
std::string ErrorOf(const std::function<void()>& action);
