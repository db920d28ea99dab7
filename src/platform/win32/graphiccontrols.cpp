#include "graphiccontrols.h"

#include "annotations.h"
#include "application.h"
#include "controlimpl.h"
#include "gdi.h"
#include "gdihandles.h"
#include "showncaption.h"
#include "widetext.h"

#include <oleacc.h>

namespace {

// A label's text in its font and colours on its own background.
void PaintLabel(const TControl& label, const std::string& caption, HDC dc, const RECT& bounds)
{
    const UniqueGdiObject<HBRUSH> background(CreateSolidBrush(ControlBackground(label)));
    FillRect(dc, &bounds, background.get());
    const std::wstring text = ToWide(caption);
    const ScopedSelect selected(dc, ControlFont(label));
    SetTextColor(dc, ControlTextColor(label));
    SetBkMode(dc, TRANSPARENT);
    RECT r = bounds;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_EXPANDTABS);
}

// The lowered box of a bevel: shadow at the top and left, highlight at the
// bottom and right.
void PaintBevel(HDC dc, const RECT& bounds)
{
    const UniqueGdiObject<HPEN> shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const UniqueGdiObject<HPEN> highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    const int right = bounds.right - 1;
    const int bottom = bounds.bottom - 1;
    // The pen selected first is put back when the drawing is done.
    const ScopedSelect selected(dc, shadow.get());
    MoveToEx(dc, bounds.left, bottom, nullptr);
    LineTo(dc, bounds.left, bounds.top);
    LineTo(dc, right, bounds.top);
    SelectObject(dc, highlight.get());
    LineTo(dc, right, bottom);
    LineTo(dc, bounds.left - 1, bottom);
}

// A label's window: the system's static text control, so that screen
// readers read the label's text and name the control after it by it. It
// shows what the form paints at its place (the label in its layout order,
// under a picture laid over it), never paints on its own, and lets the mouse
// through to the form, as the static control does.
LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* impl = reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!impl)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (!impl->control)
        return CallWindowProcW(impl->systemProc, hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT area = ps.rcPaint;
        OffsetRect(&area, impl->left, impl->top);
        impl->control->Owner().Native().PaintGraphics(dc, area, POINT{ps.rcPaint.left, ps.rcPaint.top});
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        const RECT area{impl->left, impl->top, impl->left + impl->width, impl->top + impl->height};
        impl->control->Owner().Native().PaintGraphics(reinterpret_cast<HDC>(wParam), area, POINT{0, 0});
        return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE:
        // The text is kept for the readers; the static control would paint
        // it at once, in its own way.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
        return CallWindowProcW(impl->systemProc, hwnd, message, wParam, lParam);
    }
}

// A text as a static window's text for readers: every "&" doubled, so that
// readers read it as written and the dialog keys take no shortcut from it
// (the buttons' captions have them, a label's mark only underlines).
std::wstring ReaderText(const std::string& text)
{
    std::string doubled;
    for (char c : text) {
        if (c == '&')
            doubled += '&';
        doubled += c;
    }
    return ToWide(doubled);
}

// A graphic control's window for screen readers: a static text window that
// shows what the form paints at its place (LabelProc); no word wrap, as a
// label is one line.
bool MakeReaderWindow(TForm& owner, TControl::Impl& impl)
{
    if (!MakeChildWindow(owner, impl, L"STATIC", SS_LEFTNOWORDWRAP))
        return false;
    impl.showsFormPainting = true;
    impl.systemProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(impl.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelProc)));
    return true;
}

TControl::ImplPtr NewLabelImpl(TForm& owner)
{
    TControl::ImplPtr impl = NewGraphicImpl();
    MakeReaderWindow(owner, *impl);
    return impl;
}

// A picture that screen readers are to hear of (one that shows something,
// not decoration) gets its window when it is first named: a graphic named by
// its window's text. It comes last in the stacking order, where no control
// after it takes it for its label.
void NamePicture(TImage& image, const std::string& name)
{
    TControl::Impl& impl = image.Native();
    if (!impl.hwnd) {
        if (image.Decorative() || name.empty() || !MakeReaderWindow(image.Owner(), impl))
            return;
        SetWindowPos(impl.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        impl.annotated = true;
        Annotations().SetRole(impl.hwnd, ROLE_SYSTEM_GRAPHIC);
        image.Owner().Native().UpdateTooltip(impl, image.ShowHint(), image.Hint());
        DescribeForReaders(impl, image.ShowHint() ? ToWide(image.Hint()) : std::wstring());
    }
    SetWindowTextW(impl.hwnd, ReaderText(name).c_str());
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
    Native().nameForReaders = [this](const std::string& name) { NamePicture(*this, name); };
}

void TImage::DoRepaintPicture()
{
    Repaint(*this);
}

TLabel::TLabel(TForm& owner)
    : TControl(owner, false, NewLabelImpl(owner))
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
    if (Native().hwnd)
        SetWindowTextW(Native().hwnd, ReaderText(ShownCaption(caption)).c_str());
    Native().fitToContent();
    Repaint(*this);
}

void TLabel::SetLabelFor(TControl& control)
{
    // Screen readers name a control without a text of its own by the static
    // text just before it in the stacking order; the form's tab order keeps
    // it there (TForm::SetTabOrder).
    TControl::Impl& target = control.Native();
    HWND label = Native().hwnd;
    if (!target.hwnd || !label)
        return;
    target.labelWindow = label;
    HWND above = GetWindow(target.hwnd, GW_HWNDPREV);
    if (above != label)
        SetWindowPos(label, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
