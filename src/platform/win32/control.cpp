#include "control.h"

#include "controlimpl.h"
#include "gdi.h"
#include "native.h"

#include <algorithm>

namespace {

SIZE ClientSize(const TForm& form)
{
    RECT r{};
    GetClientRect(FormWindow(form), &r);
    return SIZE{r.right, r.bottom};
}

void RememberGaps(TControl& control)
{
    TControl::Impl& impl = control.Native();
    const SIZE client = ClientSize(control.Owner());
    impl.rightGap = client.cx - (impl.left + impl.width);
    impl.bottomGap = client.cy - (impl.top + impl.height);
}

// Moves the control, repainting where a graphic control was and is now.
void Place(TControl& control, int left, int top, int width, int height)
{
    TControl::Impl& impl = control.Native();
    TForm::Impl& form = control.Owner().Native();
    form.InvalidateControl(impl);
    impl.left = left;
    impl.top = top;
    impl.width = std::max(0, width);
    impl.height = std::max(0, height);
    if (impl.hwnd)
        MoveWindow(impl.hwnd, impl.left, impl.top, impl.width, impl.height, TRUE);
    form.InvalidateControl(impl);
}

} // namespace

TControl::Impl::~Impl()
{
    if (hwnd) {
        // The control is gone: its window hears no more of it while it goes.
        if (systemProc)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
}

std::unique_ptr<TControl::Impl> NewGraphicImpl()
{
    return std::make_unique<TControl::Impl>();
}

std::unique_ptr<TControl::Impl> NewWindowedImpl(TForm& owner, const wchar_t* className, DWORD style,
                                                DWORD extendedStyle)
{
    auto impl = std::make_unique<TControl::Impl>();
    TForm::Impl& form = owner.Native();
    impl->id = form.nextId++;
    impl->hwnd = CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                                 form.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(impl->id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (impl->hwnd) {
        // The form finds the control of a notification by its window.
        SetWindowLongPtrW(impl->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl.get()));
        SendMessageW(impl->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(form.font)), FALSE);
        // Visible, as a control is until the layout hides it; the form is not shown yet.
        ShowWindow(impl->hwnd, SW_SHOWNA);
    }
    return impl;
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

TControl::TControl(TForm& owner, bool windowed, std::unique_ptr<Impl> impl)
    : owner_(owner), windowed_(windowed), impl_(std::move(impl))
{
    impl_->control = this;
    owner.InsertComponent(this);
}

TControl::~TControl()
{
    std::erase(owner_.Native().controls, this);
    owner_.Native().InvalidateControl(*impl_);
    if (impl_->tooltipAdded)
        owner_.Native().UpdateTooltip(*impl_, false, std::string());
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    Place(*this, left, top, width, height);
    RememberGaps(*this);
}

void TControl::SetLeft(int left)
{
    Place(*this, left, impl_->top, impl_->width, impl_->height);
    RememberGaps(*this);
}

void TControl::SetTop(int top)
{
    Place(*this, impl_->left, top, impl_->width, impl_->height);
    RememberGaps(*this);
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

void TControl::ShowHintState()
{
    owner_.Native().UpdateTooltip(*impl_, showHint_, hint_);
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
    if (impl_->backgroundBrush)
        DeleteObject(impl_->backgroundBrush);
    impl_->backgroundBrush = CreateSolidBrush(impl_->background);
    Repaint(*this);
}

void TControl::SetAnchors(TAnchors anchors)
{
    impl_->anchors = anchors;
    RememberGaps(*this);
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (align_ == TAlign::alClient) {
        const SIZE client = ClientSize(owner_);
        Place(*this, 0, 0, client.cx, client.cy);
    }
}

void TControl::SetFocus()
{
    if (impl_->hwnd)
        ::SetFocus(impl_->hwnd);
}

void Repaint(const TControl& control)
{
    const TControl::Impl& impl = control.Native();
    if (impl.hwnd)
        InvalidateRect(impl.hwnd, nullptr, TRUE);
    else
        control.Owner().Native().InvalidateControl(impl);
}

void ResizeToContent(TControl& control, int width, int height)
{
    TControl::Impl& impl = control.Native();
    if (width == impl.width && height == impl.height)
        return;
    Place(control, impl.left, impl.top, width, height);
    RememberGaps(control);
}

void ParentResized(TControl& control, int clientWidth, int clientHeight)
{
    TControl::Impl& impl = control.Native();
    if (control.Align() == TAlign::alClient) {
        Place(control, 0, 0, clientWidth, clientHeight);
        return;
    }
    int left = impl.left;
    int top = impl.top;
    int width = impl.width;
    int height = impl.height;
    if (impl.anchors & akRight) {
        if (impl.anchors & akLeft)
            width = std::max(0, clientWidth - impl.rightGap - left);
        else
            left = clientWidth - impl.rightGap - width;
    }
    if (impl.anchors & akBottom) {
        if (impl.anchors & akTop)
            height = std::max(0, clientHeight - impl.bottomGap - top);
        else
            top = clientHeight - impl.bottomGap - height;
    }
    if (left != impl.left || top != impl.top || width != impl.width || height != impl.height)
        Place(control, left, top, width, height);
}

SIZE MeasureText(HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // An empty text is as high as a line.
    const std::wstring measured = text.empty() ? std::wstring(L" ") : text;
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &r, DT_CALCRECT | DT_LEFT | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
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
