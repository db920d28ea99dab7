#include "graphiccontrols.h"

#include "application.h"
#include "controlimpl.h"
#include "gdi.h"
#include "widetext.h"

namespace {

// A label's text in its font and colours on its own background.
void PaintLabel(const TControl& label, const std::string& caption, HDC dc, const RECT& bounds)
{
    HBRUSH background = CreateSolidBrush(ControlBackground(label));
    FillRect(dc, &bounds, background);
    DeleteObject(background);
    const std::wstring text = ToWide(caption);
    HGDIOBJ old = SelectObject(dc, ControlFont(label));
    SetTextColor(dc, ControlTextColor(label));
    SetBkMode(dc, TRANSPARENT);
    RECT r = bounds;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_EXPANDTABS);
    SelectObject(dc, old);
}

// The lowered box of a bevel: shadow at the top and left, highlight at the
// bottom and right.
void PaintBevel(HDC dc, const RECT& bounds)
{
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const int right = bounds.right - 1;
    const int bottom = bounds.bottom - 1;
    HGDIOBJ old = SelectObject(dc, shadow);
    MoveToEx(dc, bounds.left, bottom, nullptr);
    LineTo(dc, bounds.left, bounds.top);
    LineTo(dc, right, bounds.top);
    SelectObject(dc, highlight);
    LineTo(dc, right, bottom);
    LineTo(dc, bounds.left - 1, bottom);
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(highlight);
}

} // namespace

TImage::TImage(TForm& owner)
    : TControl(owner, false, NewGraphicImpl())
{
    picture_.OnChange = [this] { PictureChanged(); };
    Native().paint = [this](HDC dc, const RECT& bounds) {
        if (picture_.Empty())
            return;
        const TRect shown = PictureBounds();
        DrawPicture(dc, picture_, bounds.left + shown.left, bounds.top + shown.top, shown.width, shown.height);
    };
    Native().click = [this] { RaiseEvent(OnClick, this); };
}

void TImage::RepaintPicture()
{
    Repaint(*this);
}

TLabel::TLabel(TForm& owner)
    : TControl(owner, false, NewGraphicImpl())
{
    Native().paint = [this](HDC dc, const RECT& bounds) { PaintLabel(*this, caption_, dc, bounds); };
    Native().fitToContent = [this] {
        const SIZE size = MeasureText(ControlFont(*this), ToWide(caption_));
        ResizeToContent(size.cx, size.cy);
    };
}

void TLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Native().fitToContent();
    Repaint(*this);
}

void TLabel::SetLabelFor(TControl&)
{
    // Not yet given to the system's screen reader interface on Windows.
}

TStaticText::TStaticText(TForm& owner)
    : TControl(owner, true, NewWindowedImpl(owner, L"STATIC", SS_CENTER))
{
    Native().staticText = true;
    Native().fitToContent = [this] {
        const SIZE size = MeasureText(ControlFont(*this), ToWide(caption_));
        ResizeToContent(size.cx, size.cy);
    };
}

void TStaticText::SetCaption(const std::string& caption)
{
    caption_ = caption;
    SetWindowTextW(Native().hwnd, ToWide(caption).c_str());
    Native().fitToContent();
}

TBevel::TBevel(TForm& owner)
    : TControl(owner, false, NewGraphicImpl())
{
    Native().paint = [](HDC dc, const RECT& bounds) { PaintBevel(dc, bounds); };
}
