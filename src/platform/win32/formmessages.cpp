// The messages of a form's window: painting its graphic controls, their
// clicks, the frame's limits and close, focus, the system controls'
// notifications and colours, tooltips and timers.
#include "forms.h"

#include "application.h"
#include "control.h"
#include "controlimpl.h"
#include "widetext.h"

#include <algorithm>
#include <commctrl.h>
#include <windowsx.h>

namespace {

bool Usable(HWND hwnd)
{
    return hwnd && IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// The control whose window child is, a child window of the form's; null
// for the form's own window and for windows that are no control's.
TControl::Impl* ControlOfChild(HWND form, HWND child)
{
    if (!child || child == form)
        return nullptr;
    auto* native = reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    return native && native->hwnd == child ? native : nullptr;
}

} // namespace

RECT TForm::Impl::ClientRect() const
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

void TForm::Impl::InvalidateControl(const TControl::Impl& control)
{
    if (control.hwnd && !control.showsFormPainting)
        return;
    const RECT area{control.left, control.top, control.left + control.width, control.top + control.height};
    InvalidateRect(hwnd, &area, FALSE);
    // The form does not paint under its children: the labels' windows that
    // show this area paint it themselves.
    for (TControl* other : form.controls_) {
        const TControl::Impl& native = other->Native();
        RECT shown{native.left, native.top, native.left + native.width, native.top + native.height};
        if (!native.showsFormPainting || !IntersectRect(&shown, &shown, &area))
            continue;
        OffsetRect(&shown, -native.left, -native.top);
        InvalidateRect(native.hwnd, &shown, FALSE);
    }
}

void TForm::Impl::PaintGraphics(HDC target, const RECT& area, POINT targetOrigin)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen first, so that nothing flickers; the canvas holds the
    // area, at client coordinates.
    const UniqueMemoryDC canvasDC(CreateCompatibleDC(target));
    const UniqueGdiObject<HBITMAP> canvas(CreateCompatibleBitmap(target, width, height));
    const ScopedSelect selected(canvasDC.get(), canvas.get());
    HDC dc = canvasDC.get();
    SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
    FillRect(dc, &area, brush.get());
    for (TControl* control : form.controls_) {
        const TControl::Impl& native = control->Native();
        if (control->Windowed() || !native.visible || !native.paint)
            continue;
        const RECT bounds{native.left, native.top, native.left + native.width, native.top + native.height};
        RECT visible;
        if (!IntersectRect(&visible, &bounds, &area))
            continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        // A control that cannot paint is logged and left out; the others
        // paint, and the window is painted (else it would be asked again
        // at once, for ever).
        try {
            native.paint(dc, bounds);
        } catch (...) {
            LogCurrentException("painting of a control");
        }
        RestoreDC(dc, saved);
    }
    BitBlt(target, targetOrigin.x, targetOrigin.y, width, height, dc, area.left, area.top, SRCCOPY);
}

void TForm::Impl::Paint()
{
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd, &ps);
    RECT area;
    const RECT client = ClientRect();
    if (IntersectRect(&area, &ps.rcPaint, &client))
        PaintGraphics(screen, area, POINT{area.left, area.top});
    EndPaint(hwnd, &ps);
}

TControl* TForm::Impl::GraphicControlAt(POINT point) const
{
    // The topmost graphic control takes the click: the last in layout order.
    for (auto it = form.controls_.rbegin(); it != form.controls_.rend(); ++it) {
        const TControl::Impl& native = (*it)->Native();
        if ((*it)->Windowed() || !native.visible)
            continue;
        const RECT bounds{native.left, native.top, native.left + native.width, native.top + native.height};
        if (PtInRect(&bounds, point))
            return *it;
    }
    return nullptr;
}

void TForm::Impl::Resized()
{
    const RECT client = ClientRect();
    for (TControl* control : form.controls_)
        control->FollowClientArea(client.right, client.bottom);
}

void TForm::Impl::UpdateTooltip(TControl::Impl& control, bool show, const std::string& text)
{
    if (!control.hwnd)
        return;
    const bool wanted = show && !text.empty();
    if (!wanted && !control.tooltipAdded)
        return;
    if (!tooltips) {
        tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!tooltips)
            return;
    }
    // The size of the structure that every version of the common controls
    // takes: the program's manifest asks for no version 6, so it gets 5.
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd);
    if (!wanted) {
        SendMessageW(tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        control.tooltipAdded = false;
        return;
    }
    control.tooltipText = ToWide(text);
    tool.lpszText = control.tooltipText.data();
    if (control.tooltipAdded)
        SendMessageW(tooltips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else
        control.tooltipAdded = SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

LRESULT TForm::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers the whole client area
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Resized();
        else if (modal && GetWindow(hwnd, GW_OWNER))
            // Minimised other than through its frame's button (which
            // WM_SYSCOMMAND takes): undone once the system is done with it.
            PostMessageW(hwnd, WM_MINIMISEOWNER, 0, 0);
        return 0;
    case WM_MINIMISEOWNER:
        if (modal)
            MinimiseWithOwner();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && modal && GetWindow(hwnd, GW_OWNER)) {
            MinimiseWithOwner();
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        // Hidden by a call (not by its owner's minimising, which says why
        // in lParam): a modal box that cannot be seen ends.
        if (!wParam && lParam == 0 && modal)
            form.DoEndModal();
        break;
    case WM_DESTROY:
        if (modal)
            form.DoEndModal();
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const TSizeLimits& limits = form.Constraints();
        if (limits.minWidth > 0)
            info->ptMinTrackSize.x = limits.minWidth;
        if (limits.minHeight > 0)
            info->ptMinTrackSize.y = limits.minHeight;
        // The largest size never cuts the client area the form was sized
        // to: the frames of today's systems take more of an outer size than
        // those the limits were drawn for.
        const SIZE sized = OuterSizeFor(sizedClient);
        if (limits.maxWidth > 0)
            info->ptMaxTrackSize.x = info->ptMaxSize.x = std::max<LONG>(limits.maxWidth, sized.cx);
        if (limits.maxHeight > 0)
            info->ptMaxTrackSize.y = info->ptMaxSize.y = std::max<LONG>(limits.maxHeight, sized.cy);
        return 0;
    }
    case WM_CLOSE:
        // The frame's close (close box, system menu, Alt+F4).
        if (form.FrameCloses())
            form.Close();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd, focus))
                lastFocus = focus;
            return 0;
        }
        // Back to the control that had the focus, else the first in the tab order.
        if (!Usable(lastFocus) || !IsChild(hwnd, lastFocus))
            lastFocus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (Usable(lastFocus) && IsChild(hwnd, lastFocus))
            SetFocus(lastFocus);
        else
            SetFocus(hwnd);
        return 0;
    case WM_NEXTDLGCTL: {
        // A multi-line edit asks for the next control on Tab.
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (next)
            SetFocus(next);
        return 0;
    }
    case WM_COMMAND:
        if (TControl::Impl* native = ControlOfChild(hwnd, reinterpret_cast<HWND>(lParam));
            native && native->id == LOWORD(wParam) && native->command)
            native->command(HIWORD(wParam));
        return 0; // IDOK and IDCANCEL of the dialog keys: no default or cancel button
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: {
        const TControl::Impl* native = ControlOfChild(hwnd, reinterpret_cast<HWND>(lParam));
        if (!native)
            break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (native->ownColors) {
            SetTextColor(dc, native->text);
            SetBkColor(dc, native->background);
            return reinterpret_cast<LRESULT>(native->backgroundBrush.get());
        }
        if (native->staticText) {
            // A static text shows on the form's colour.
            SetBkColor(dc, color);
            return reinterpret_cast<LRESULT>(brush.get());
        }
        break;
    }
    case WM_SETCURSOR: {
        // Memos show the arrow, not the text cursor.
        const TControl::Impl* native = ControlOfChild(hwnd, reinterpret_cast<HWND>(wParam));
        if (native && LOWORD(lParam) == HTCLIENT && native->memo) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        pressed = GraphicControlAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (pressed)
            SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONUP: {
        TControl* control = pressed;
        pressed = nullptr;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (control && control == GraphicControlAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})
            && control->Native().click)
            control->Native().click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed = nullptr;
        return 0;
    case WM_TIMER:
        if (const auto found = timers.find(wParam); found != timers.end()) {
            // A copy: the handler may destroy the timer.
            const std::function<void()> elapsed = found->second;
            elapsed();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TForm::Impl::MinimiseWithOwner()
{
    // A modal box is not minimised alone, which would leave its owner
    // disabled beside a box that cannot be seen: the owner is minimised, and
    // with it the box, which comes back when the owner is restored.
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (!owner)
        return;
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    ShowWindow(owner, SW_MINIMIZE);
}

void TForm::DoEndModal()
{
    impl_->modalDone = true;
    // Wakes the box's loop should it be waiting for a message.
    PostMessageW(impl_->hwnd, WM_NULL, 0, 0);
}
