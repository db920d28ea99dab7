#pragma once

#include "fonts.h"
#include "frameworktypes.h"

#include <windows.h>

#include <string>
#include <string_view>

class TPicture;

// The layouts' colours as the system's. clBtnFace and clActiveBorder stand
// for the system colours of those names, as the window framework's do.
COLORREF ToColorRef(TColor color);

// The face the system is asked for where a layout names layoutFamily.
std::wstring SystemFontFace(std::string_view layoutFamily);

// A font of the layouts at its pixel height (the character height, as the
// layouts give it); made once per font and kept for the whole run.
HFONT FontHandle(const TFont& font);

// Draws picture into the rectangle at left, top of width x height, scaling
// it when the sizes differ; transparent parts show what lies beneath.
void DrawPicture(HDC dc, const TPicture& picture, int left, int top, int width, int height);

// An icon of the picture file held in memory, or nullptr when it cannot be decoded.
HICON IconFromPictureData(std::string_view bytes);
