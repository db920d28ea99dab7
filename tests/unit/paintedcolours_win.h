#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// The colours that paint leaves on a canvas of the size, row by row.
std::vector<COLORREF> PaintedColours(int width, int height, const std::function<void(HDC dc)>& paint);

// The colours of a window's client area as its WM_PRINTCLIENT paints it.
std::vector<COLORREF> PrintedColours(HWND hwnd, int width, int height);
