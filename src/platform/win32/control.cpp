#include "control.h"

#include "annotations.h"
#include "controlimpl.h"
#include "gdi.h"
#include "gdihandles.h"
#include "native.h"
#include "widetext.h"

#include <algorithm>

TControl::Impl::~Impl()
{
    if (hwnd) {
        // The control is gone: its window hears no more of it while it goes.
        if (systemProc)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // The system keeps annotations by window: they go before the window.
        if (annotated)
            Annotations().Clear(hwnd);
        DestroyWindow(hwnd);
    }
}

void TControl::ImplDeleter::operator()(Impl* impl) const noexcept
{
    delete impl;
}

TControl::ImplPtr NewGraphicImpl()
{
    return TControl::ImplPtr(new TControl::Impl());
}

TControl::ImplPtr NewWindowedImpl(TForm& owner, const wchar_t* className, DWORD style)
{
    TControl::ImplPtr impl(new TControl::Impl());
    MakeChildWindow(owner, *impl, className, style);
    return impl;
}

bool MakeChildWindow(TForm& owner, TControl::Impl& impl, const wchar_t* className, DWORD style)
{
    TForm::Impl& form = owner.Native();
    impl.id = form.nextId++;
    impl.hwnd = CreateWindowExW(0, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, impl.left,
                                impl.top, impl.width, impl.height, form.hwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(impl.id)), GetModuleHandleW(nullptr),
                                nullptr);
    if (!impl.hwnd)
        return false;
    // The form finds the control of a notification by its window.
    SetWindowLongPtrW(impl.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&impl));
    SendMessageW(impl.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(form.font)), FALSE);
    // Visible as the control is (a new control is, until the layout hides it).
    if (impl.visible)
        ShowWindow(impl.hwnd, SW_SHOWNA);
    return true;
}

// Moves the control, repainting where a graphic control was and is now.
void TControl::DoSetBounds(int left, int top, int width, int height)
{
    TForm::Impl& form = owner_.Native();
    form.InvalidateControl(*impl_);
    impl_->left = left;
    impl_->top = top;
    impl_->width = std::max(0, width);
    impl_->height = std::max(0, height);
    if (impl_->hwnd)
        MoveWindow(impl_->hwnd, impl_->left, impl_->top, impl_->width, impl_->height, TRUE);
    form.InvalidateControl(*impl_);
}

int TControl::Left() const
{
    return impl_->left;
}

int TControl::Top() const
{
    return impl_->top;
}

int TControl::Width() const
{
    return impl_->width;
}

int TControl::Height() const
{
    return impl_->height;
}

void TControl::SetVisible(bool visible)
{
    if (impl_->visible == visible)
        return;
    impl_->visible = visible;
    if (impl_->hwnd)
        ShowWindow(impl_->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    else
        owner_.Native().InvalidateControl(*impl_);
}

bool TControl::Visible() const
{
    return impl_->visible;
}

void TControl::DoApplyHint()
{
    owner_.Native().UpdateTooltip(*impl_, showHint_, hint_);
    // The hint that shows is what screen readers give as the description.
    const std::wstring shown = showHint_ ? ToWide(hint_) : std::wstring();
    DescribeForReaders(*impl_, shown);
    if (impl_->namedByHint && !impl_->labelWindow)
        NameForReaders(*impl_, shown);
}

void TControl::SetAccessibleName(const std::string& name)
{
    if (impl_->nameForReaders)
        impl_->nameForReaders(name);
    else
        NameForReaders(*impl_, ToWide(name));
}

namespace {

// Tells the system one text of the window for screen readers when it
// differs from what it was told last (kept). A window starts with none: an
// empty text needs no annotation.
void Annotate(TControl::Impl& control, std::wstring& kept, const std::wstring& text,
              void (WindowAnnotations::*tell)(HWND, const std::wstring&))
{
    if (!control.hwnd || text == kept)
        return;
    kept = text;
    control.annotated = true;
    (Annotations().*tell)(control.hwnd, text);
}

} // namespace

void DescribeForReaders(TControl::Impl& control, const std::wstring& description)
{
    Annotate(control, control.readerDescription, description, &WindowAnnotations::SetDescription);
}

void NameForReaders(TControl::Impl& control, const std::wstring& name)
{
    Annotate(control, control.readerName, name, &WindowAnnotations::SetName);
}

void TControl::SetFont(const TFont& font)
{
    impl_->font = font;
    if (impl_->hwnd)
        SendMessageW(impl_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), TRUE);
    if (impl_->fitToContent)
        impl_->fitToContent();
    Repaint(*this);
}

void TControl::SetColors(TColor background, TColor text)
{
    impl_->ownColors = true;
    impl_->background = ToColorRef(background);
    impl_->text = ToColorRef(text);
    impl_->backgroundBrush.reset(CreateSolidBrush(impl_->background));
    Repaint(*this);
}

void TControl::SetFocus()
{
    if (impl_->hwnd)
        ::SetFocus(impl_->hwnd);
}

void Repaint(const TControl& control)
{
    const TControl::Impl& impl = control.Native();
    if (impl.hwnd && !impl.showsFormPainting)
        InvalidateRect(impl.hwnd, nullptr, TRUE);
    else
        control.Owner().Native().InvalidateControl(impl);
}

SIZE MeasureText(HFONT font, const std::wstring& text)
{
    const ScreenDC dc;
    const ScopedSelect selected(dc.get(), font);
    // An empty text is as high as a line.
    const std::wstring measured = text.empty() ? std::wstring(L" ") : text;
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.get(), measured.c_str(), static_cast<int>(measured.size()), &r,
              DT_CALCRECT | DT_LEFT | DT_EXPANDTABS);
    return SIZE{text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

TShiftState KeyboardShiftState()
{
    TShiftState state = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= ssShift;
    if (GetKeyState(VK_MENU) < 0)
        state |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= ssCtrl;
    return state;
}

TShiftState MouseShiftState(WPARAM mouseKeys)
{
    TShiftState state = KeyboardShiftState();
    if (mouseKeys & MK_LBUTTON)
        state |= ssLeft;
    if (mouseKeys & MK_RBUTTON)
        state |= ssRight;
    if (mouseKeys & MK_MBUTTON)
        state |= ssMiddle;
    return state;
}

void* NativeWindow(const TControl& control)
{
    return control.Native().hwnd;
}
