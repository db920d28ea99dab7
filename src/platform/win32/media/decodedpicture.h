#pragma once

#include "gdihandles.h"
#include "picturedecoder.h"

#include <windows.h>

// A decoded picture: premultiplied BGRA rows, top row first, in a DIB
// section that painting selects into a memory device context.
struct DecodedPicture {
    DecodedPicture(int w, int h);
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    int width;
    int height;
    UniqueGdiObject<HBITMAP> handle;
    void* bits = nullptr;
    bool transparent = false;
};
