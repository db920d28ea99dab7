// The Win32 side of pictures: the program's own pictures decoded as they
// are loaded, pictures drawn into a device context, the window icon.
#include "picture.h"

#include "decodedpicture.h"
#include "exception.h"
#include "gdi.h"
#include "gdihandles.h"
#include "native.h"
#include "pictureimpl.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

void TPicture::LoadFromData(std::string_view bytes, const std::string& name)
{
    std::shared_ptr<const DecodedPicture> decoded = DecodePicture(bytes, name);
    *impl_ = Impl();
    impl_->decoded = std::move(decoded);
    Changed();
}

std::uint32_t NativePixel(const TPicture& picture, int x, int y)
{
    const DecodedPicture* bitmap = picture.Native().Decoded();
    if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height)
        return 0;
    return static_cast<const std::uint32_t*>(bitmap->bits)[static_cast<std::size_t>(y) * bitmap->width + x];
}

void DrawPicture(HDC dc, const TPicture& picture, int left, int top, int width, int height)
{
    const DecodedPicture* bitmap = picture.Native().Decoded();
    if (!bitmap || width <= 0 || height <= 0)
        return;
    const UniqueMemoryDC sourceDC(CreateCompatibleDC(dc));
    const ScopedSelect selected(sourceDC.get(), bitmap->handle.get());
    HDC source = sourceDC.get();
    const bool scaled = width != bitmap->width || height != bitmap->height;
    if (bitmap->transparent) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, left, top, width, height, source, 0, 0, bitmap->width, bitmap->height, blend);
    } else if (scaled) {
        // Smooth scaling, as a stretched picture is shown on Linux.
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        POINT oldOrigin;
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
        StretchBlt(dc, left, top, width, height, source, 0, 0, bitmap->width, bitmap->height, SRCCOPY);
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        SetStretchBltMode(dc, oldMode);
    } else {
        BitBlt(dc, left, top, width, height, source, 0, 0, SRCCOPY);
    }
}

HICON IconFromPictureData(std::string_view bytes)
{
    std::shared_ptr<const DecodedPicture> bitmap;
    try {
        bitmap = DecodePicture(bytes, "icon");
    } catch (const Exception&) {
        return nullptr;
    }
    // The colour bitmap's alpha gives the shape; the mask is only required.
    const std::vector<BYTE> clear(static_cast<std::size_t>((bitmap->width + 15) / 16 * 2) * bitmap->height, 0);
    const UniqueGdiObject<HBITMAP> mask(CreateBitmap(bitmap->width, bitmap->height, 1, 1, clear.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = bitmap->handle.get();
    info.hbmMask = mask.get();
    return CreateIconIndirect(&info);
}
