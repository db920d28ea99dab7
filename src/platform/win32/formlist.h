#pragma once

#include "forms.h"

#include <windows.h>

#include <vector>

// Our forms, in the order they were made: the message loop, the modal boxes
// and the error box act on our own windows only.
std::vector<TForm::Impl*>& FormList();
// The form whose window this is, or nullptr.
TForm::Impl* FormOfWindow(HWND window);
