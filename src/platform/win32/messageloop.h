#pragma once

#include <windows.h>

// One message of a message loop: the keyboard's dialog keys for our forms
// (Tab, arrows, Space and Enter on buttons, Esc ending a memo's drag), then
// dispatch.
void ProcessMessage(MSG& message);
