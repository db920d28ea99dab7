#pragma once

#include <cstdint>

class TControl;
class TForm;
class TPicture;

// What the Win32 backend made of the framework's objects, for its tests.

// The colour of a picture's pixel as 0xAARRGGBB (alpha premultiplied); 0
// outside the picture.
std::uint32_t NativePixel(const TPicture& picture, int x, int y);

// The window of a form or of a windowed control (an HWND); nullptr for a
// graphic control, which has none.
void* NativeWindow(const TForm& form);
void* NativeWindow(const TControl& control);
