// The fonts and colours of the layouts as the system's, and those each
// control shows.
#include "gdi.h"

#include "controlimpl.h"
#include "stringlist.h"
#include "widetext.h"

#include <map>
#include <string>
#include <tuple>

COLORREF ToColorRef(TColor color)
{
    if (color == clBtnFace)
        return GetSysColor(COLOR_BTNFACE);
    if (color == clActiveBorder)
        return GetSysColor(COLOR_ACTIVEBORDER);
    return RGB(color.red, color.green, color.blue);
}

std::wstring SystemFontFace(std::string_view layoutFamily)
{
    // Windows' "MS Sans Serif" is a bitmap font of one character set: its
    // TrueType successor, with the system's font linking, shows every script
    // at the same size and look.
    if (SameTextIgnoringCase(layoutFamily, "MS Sans Serif"))
        return L"Microsoft Sans Serif";
    return ToWide(layoutFamily);
}

HFONT FontHandle(const TFont& font)
{
    // A handful of fonts in all; they live as long as the program.
    static std::map<std::tuple<std::string, int, bool>, HFONT> made;
    const auto key = std::make_tuple(font.family, font.pixelHeight, font.bold);
    if (auto found = made.find(key); found != made.end())
        return found->second;
    HFONT handle = nullptr;
    if (!font.family.empty()) {
        const std::wstring family = SystemFontFace(font.family);
        // A negative height asks for the character height, as the layouts give it.
        handle = CreateFontW(-font.pixelHeight, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, family.c_str());
    }
    if (!handle)
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    made.emplace(key, handle);
    return handle;
}

HFONT ControlFont(const TControl& control)
{
    const TControl::Impl& impl = control.Native();
    return FontHandle(impl.font ? *impl.font : control.Owner().Native().font);
}

COLORREF ControlTextColor(const TControl& control)
{
    const TControl::Impl& impl = control.Native();
    return impl.ownColors ? impl.text : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF ControlBackground(const TControl& control)
{
    const TControl::Impl& impl = control.Native();
    return impl.ownColors ? impl.background : control.Owner().Native().color;
}
