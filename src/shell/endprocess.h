#pragma once

#include <functional>

// Ends the process at once with the given status, from inside a handler: the
// handler does not return. Programs the menu started keep running.
void EndProcess(int status);

// Tests replace the ending: while set, EndProcess calls it and returns.
void SetProcessEndHook(std::function<void(int)> hook);
