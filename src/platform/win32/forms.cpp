// Forms are top-level windows of our own class (their messages are handled in
// formmessages.cpp). The form paints its graphic controls (images, labels,
// bevels) itself, in layout order, under the system's controls, which are
// child windows.
#include "forms.h"

#include "application.h"
#include "control.h"
#include "controlimpl.h"
#include "framebuttons.h"
#include "gdi.h"
#include "formlist.h"
#include "messageloop.h"
#include "native.h"
#include "widetext.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

const wchar_t formClassName[] = L"GameMenuForm";

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form || !form->hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Nothing may unwind through the system's frames: what a message's work
    // throws (the handlers' errors are shown before this) is logged, and the
    // message counts as handled.
    try {
        return form->Handle(message, wParam, lParam);
    } catch (...) {
        LogCurrentException("window procedure of a form");
        return 0;
    }
}

void RegisterFormClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The program's icon resource, where the program has one.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = formClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

DWORD WindowStyle(TBorderStyle style, TBorderIcons icons)
{
    DWORD result = WS_CLIPCHILDREN | WS_CAPTION;
    result |= style == TBorderStyle::bsDialog ? WS_POPUP : WS_OVERLAPPED | WS_THICKFRAME;
    const TFrameButtons buttons = FrameButtons(style, icons);
    if (buttons.systemMenu)
        result |= WS_SYSMENU;
    if (buttons.minimize)
        result |= WS_MINIMIZEBOX;
    if (buttons.maximize)
        result |= WS_MAXIMIZEBOX;
    return result;
}

DWORD WindowExtendedStyle(TBorderStyle style)
{
    return style == TBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE : WS_EX_WINDOWEDGE;
}

SIZE OuterSize(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void SetOuterSize(HWND hwnd, int width, int height)
{
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

HWND FormWindow(const TForm& form)
{
    return form.Native().hwnd;
}

void* NativeWindow(const TForm& form)
{
    return FormWindow(form);
}

TForm::Impl::Impl(TForm& owner)
    : form(owner), color(GetSysColor(COLOR_BTNFACE))
{
    RegisterFormClass();
    brush.reset(CreateSolidBrush(color));
    // Messages sent while the window is made go to the default procedure.
    hwnd = CreateWindowExW(WindowExtendedStyle(form.borderStyle_), formClassName, L"",
                           WindowStyle(form.borderStyle_, form.borderIcons_), CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr),
                           this);
    FormList().push_back(this);
}

TForm::Impl::~Impl()
{
    std::erase(FormList(), this);
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
    if (tooltips)
        DestroyWindow(tooltips);
}

TForm::ImplPtr TForm::DoCreateWindow(TForm& form)
{
    return ImplPtr(new Impl(form));
}

void TForm::ImplDeleter::operator()(Impl* impl) const noexcept
{
    delete impl;
}

void TForm::DoSetName()
{
    // Windows has no use for a window's name.
}

void TForm::DoSetCaption()
{
    SetWindowTextW(impl_->hwnd, ToWide(caption_).c_str());
}

void TForm::SetWidth(int outerWidth)
{
    // Sized by its outer size now: no client size of before holds the
    // largest size up.
    impl_->sizedClient = SIZE{0, 0};
    SetOuterSize(impl_->hwnd, outerWidth, Height());
}

void TForm::SetHeight(int outerHeight)
{
    impl_->sizedClient = SIZE{0, 0};
    SetOuterSize(impl_->hwnd, Width(), outerHeight);
}

int TForm::Width() const
{
    return OuterSize(impl_->hwnd).cx;
}

int TForm::Height() const
{
    return OuterSize(impl_->hwnd).cy;
}

int TForm::ClientWidth() const
{
    return impl_->ClientRect().right;
}

int TForm::ClientHeight() const
{
    return impl_->ClientRect().bottom;
}

SIZE TForm::Impl::OuterSizeFor(SIZE client) const
{
    // The system's own frame and caption sizes, whatever they are here.
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void TForm::SetClientSize(int width, int height)
{
    impl_->sizedClient = SIZE{width, height};
    impl_->FitClient(impl_->sizedClient);
}

void TForm::Impl::FitClient(SIZE client)
{
    const SIZE outer = OuterSizeFor(client);
    SetOuterSize(hwnd, outer.cx, outer.cy);
}

void TForm::DoSetConstraints()
{
    // The present size comes within the new limits.
    const SIZE outer = OuterSize(impl_->hwnd);
    SetOuterSize(impl_->hwnd, outer.cx, outer.cy);
}

void TForm::DoSetBorder()
{
    impl_->ApplyStyle();
}

void TForm::Impl::ApplyStyle()
{
    // The client area keeps its size; the frame around it changes.
    const RECT client = ClientRect();
    const TBorderStyle style = form.borderStyle_;
    const TBorderIcons icons = form.borderIcons_;
    if (!GetWindow(hwnd, GW_CHILD) && !form.placed_ && timers.empty()) {
        // Nothing is built on the window yet: it is made anew with its
        // frame, which every window manager then takes as it is (under Wine
        // a frame changed later can keep the buttons of the old one).
        const int length = GetWindowTextLengthW(hwnd);
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(hwnd, caption.data(), length + 1);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
        hwnd = nullptr;
        hwnd = CreateWindowExW(WindowExtendedStyle(style), formClassName, caption.c_str(), WindowStyle(style, icons),
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), this);
        if (bigIcon)
            SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
        if (smallIcon)
            SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    } else {
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(WindowStyle(style, icons)));
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(WindowExtendedStyle(style)));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    FitClient(SIZE{client.right, client.bottom});
}

void TForm::SetColor(TColor color)
{
    impl_->color = ToColorRef(color);
    impl_->brush.reset(CreateSolidBrush(impl_->color));
    InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

void TForm::SetFont(const TFont& font)
{
    impl_->font = font;
    // Controls without a font of their own take the form's.
    for (TControl* control : controls_) {
        TControl::Impl& native = control->Native();
        if (native.font)
            continue;
        if (native.hwnd)
            SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), TRUE);
        if (native.fitToContent)
            native.fitToContent();
    }
    InvalidateRect(impl_->hwnd, nullptr, FALSE);
}

void TForm::SetIcon(const std::vector<std::string_view>& pictures)
{
    // The system's large icon is 32 x 32, the small one 16 x 16: pictures up
    // to the small icon's size give the small one, larger ones the large.
    for (std::string_view picture : pictures) {
        UniqueIcon icon(IconFromPictureData(picture));
        if (!icon)
            continue;
        ICONINFO info{};
        BITMAP bitmap{};
        GetIconInfo(icon.get(), &info);
        // The icon's bitmaps are copies, the caller's to delete.
        const UniqueGdiObject<HBITMAP> color(info.hbmColor);
        const UniqueGdiObject<HBITMAP> mask(info.hbmMask);
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        UniqueIcon& slot = bitmap.bmWidth <= GetSystemMetrics(SM_CXSMICON) ? impl_->smallIcon : impl_->bigIcon;
        slot = std::move(icon);
    }
    if (impl_->bigIcon)
        SendMessageW(impl_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(impl_->bigIcon.get()));
    if (impl_->smallIcon)
        SendMessageW(impl_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(impl_->smallIcon.get()));
}

void TForm::DoAddControl(TControl& control)
{
    // Only the TControl part is built yet. The control's window took the
    // form's font when it was made (TForm::SetFont gives it a new one); the
    // control fits its content when its text or font is set, and repaints
    // when what it shows changes.
    TControl::Impl& native = control.Native();
    native.control = &control;
    impl_->InvalidateControl(native);
}

void TForm::DoRemoveControl(TControl& control)
{
    TControl::Impl& native = control.Native();
    impl_->InvalidateControl(native);
    if (native.tooltipAdded)
        impl_->UpdateTooltip(native, false, std::string());
}

void TForm::SetTabOrder(const std::vector<TControl*>& order)
{
    // The dialog keys move through the windows in their stacking order. A
    // control's label stays just before it, where screen readers look for it.
    HWND previous = HWND_TOP;
    auto stackNext = [&previous](HWND window) {
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    };
    for (TControl* control : order) {
        const TControl::Impl& native = control->Native();
        if (!native.hwnd)
            continue;
        if (native.labelWindow)
            stackNext(native.labelWindow);
        stackNext(native.hwnd);
    }
}

void TForm::DoCentreOnDesktop()
{
    // On the work area of the monitor that holds the menu, where a box
    // opened from it belongs too, not always on the primary monitor's.
    HWND reference = impl_->hwnd;
    if (Application && Application->MainForm() && Application->MainForm() != this)
        reference = FormWindow(*Application->MainForm());
    RECT work{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(reference, MONITOR_DEFAULTTOPRIMARY), &monitor))
        work = monitor.rcWork;
    else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    const SIZE outer = OuterSize(impl_->hwnd);
    const TPoint origin =
        CentredOrigin(work.left, work.top, work.right - work.left, work.bottom - work.top, outer.cx, outer.cy);
    SetWindowPos(impl_->hwnd, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::DoShow()
{
    ShowWindow(impl_->hwnd, SW_SHOW);
    SetForegroundWindow(impl_->hwnd);
    UpdateWindow(impl_->hwnd);
}

bool TForm::Visible() const
{
    return IsWindowVisible(impl_->hwnd) != FALSE;
}

bool TForm::Active() const
{
    return GetActiveWindow() == impl_->hwnd;
}

namespace {

// Enables again, when it goes, the windows a modal box disabled: however the
// box's loop ends, no window of ours stays disabled.
class DisabledWindows {
public:
    DisabledWindows() = default;
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;
    ~DisabledWindows()
    {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (IsWindow(*it))
                EnableWindow(*it, TRUE);
    }
    void Disable(HWND hwnd)
    {
        windows_.push_back(hwnd);
        EnableWindow(hwnd, FALSE);
    }

private:
    std::vector<HWND> windows_;
};

} // namespace

void TForm::DoShowModal()
{
    // The box stays above the window it was opened from, which takes no
    // input while the box is up; nor does any other window of ours.
    HWND owner = GetActiveWindow();
    if (!FormOfWindow(owner) || owner == impl_->hwnd)
        owner = Application && Application->MainForm() ? FormWindow(*Application->MainForm()) : nullptr;
    if (owner != impl_->hwnd)
        SetWindowLongPtrW(impl_->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    // An owned pop-up, as the system's own dialog boxes are: the frame looks
    // the same, and window managers under Wine then give it the keyboard.
    const LONG_PTR style = GetWindowLongPtrW(impl_->hwnd, GWL_STYLE);
    if (!(style & WS_POPUP) && owner)
        SetWindowLongPtrW(impl_->hwnd, GWL_STYLE, style | WS_POPUP);
    impl_->modal = true;
    impl_->modalDone = false;
    // The system's default place for a new window is on the primary monitor:
    // a box without a place of its own goes to the middle of the menu's.
    if (!placed_ && position_ == TPosition::poDefaultPosOnly)
        DoCentreOnDesktop();
    Show();
    {
        // The owner is enabled again (when this goes) before the box hides,
        // so that it becomes the active window again rather than some other
        // program's.
        DisabledWindows disabled;
        for (TForm::Impl* other : FormList())
            if (other != impl_.get() && IsWindowVisible(other->hwnd) && IsWindowEnabled(other->hwnd))
                disabled.Disable(other->hwnd);
        // The loop ends when the box closes, and also when its window is
        // destroyed or hidden by anyone else, or the program ends: nothing
        // else could ever enable the other windows again.
        MSG message;
        while (!impl_->modalDone && IsWindow(impl_->hwnd)) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) {
                // The program is ending: the outer loop must see it too.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (got < 0)
                break;
            ProcessMessage(message);
        }
        impl_->modal = false;
    }
    ShowWindow(impl_->hwnd, SW_HIDE);
}

void TForm::DoHide()
{
    ShowWindow(impl_->hwnd, SW_HIDE);
}
